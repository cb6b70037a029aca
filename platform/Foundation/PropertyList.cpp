/*
 * Lays object values out as a flat object table and sends parsing and writing to the binary or XML
 * codec. serialize calls flatten, whose Flattener walks the value with its own frame stack, shares
 * objects by pointer and strings by text, and gives each object its height and estimated written
 * size; the writers then work from that table alone. parse chooses the reader by the first six
 * bytes.
 */
#include "PropertyList.h"
#include "NSArray.h"
#include "NSData.h"
#include "NSDate.h"
#include "NSDictionary.h"
#include "NSNumber.h"
#include "NSString.h"
#include "PropertyListCodec.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace PropertyList {
namespace codec {

// Refuses NUL, bad lead or continuation bytes, truncated sequences, overlong forms, surrogates and
// points above 0x10FFFF. E.g. C3 A9: 0xC3 >> 5 is 6, so one extra byte; 0xC3 & 0x1F is 3 and (3 <<
// 6) | 0x29 is 0xE9, at least 0x80, so it passes, while C0 80 decodes to 0 and is refused.
bool isStorableText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) return false;
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // A lead needing k more bytes needs k+1 bytes left counting itself; e.g. E2 82 at the end
        // fails.
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;
        std::uint32_t point = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

namespace {

using Kind = Object::Kind;

// Walks the value depth first with a stack of its own; an object already laid
// out is referenced again, after checking that its height fits where it now stands.
class Flattener {
  public:
    Flattener(std::vector<Object>& objects, std::string& error) : objects_(objects), error_(error) {}

    // Items are visited at stack depth plus one, so the top's items are level 2. A new container
    // is not adopted when visited: finish adopts it once all its children are in. A leaf at the
    // top leaves the stack empty and returns at once.
    bool run(const id& top) {
        objects_.clear();
        auto index = visit(top, 1);
        while (index && !stack_.empty()) {
            Frame& frame = stack_.back();
            if (frame.next < frame.items.size()) {
                id item = frame.items[frame.next++]; // a copy: `visit` may grow the stack
                auto child = visit(item, stack_.size() + 1);
                if (!child) return false;
                // `visit` may have pushed a frame: reach the parent by its index, not by `frame`.
                if (*child != pendingContainer_) adopt(*child);
                continue;
            }
            finish();
        }
        return index.has_value();
    }

  private:
    struct Frame {
        std::size_t index;
        std::vector<id> items; // what is left to visit: an array's items, a dictionary's values
        std::size_t next = 0;
    };

    // Marks that the last visit pushed no container.
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    static constexpr std::size_t perObjectBytes = 32; // tags, indentation, a number's digits

    std::optional<std::size_t> fail(std::string reason) {
        error_ = std::move(reason);
        return std::nullopt;
    }

    // The index of the value's object, laid out now if it is new; a new container
    // is pushed and finished later (its index is then `pendingContainer_`).
    std::optional<std::size_t> visit(const id& value, std::size_t level) {
        // Reset first, so a leaf or reused object is never taken for a container pushed by an
        // earlier visit.
        pendingContainer_ = none;
        if (level > maxDepth) return fail("nested deeper than " + std::to_string(maxDepth) + " levels");
        if (!value) return fail("nil is not a property list value");
        if (auto found = byPointer_.find(value.get()); found != byPointer_.end()) {
            // A reused object needs level - 1 levels above it plus its own height; e.g. an array
            // of height 3 met again at level 511 needs 513 and is refused.
            if (level - 1 + height_[found->second] > maxDepth)
                return fail("nested deeper than " + std::to_string(maxDepth) + " levels");
            return found->second;
        }
        // Strings go through text, which shares one object among equal texts even from different
        // NSString objects.
        if (auto string = objc_cast<NSString>(value)) return text(string->UTF8String(), value.get());
        Object object;
        std::vector<id> items;
        if (auto number = objc_cast<NSNumber>(value)) {
            switch (number->kind()) {
            case NSNumber::Kind::boolean:
                object.kind = Kind::boolean, object.flag = number->boolValue();
                break;
            case NSNumber::Kind::real:
                object.kind = Kind::real, object.real = number->doubleValue();
                break;
            case NSNumber::Kind::integer:
                object.kind = Kind::integer, object.integer = number->longLongValue();
                object.isUnsigned = number->isUnsigned();
                break;
            }
        } else if (auto date = objc_cast<NSDate>(value)) {
            object.kind = Kind::date, object.real = date->timeIntervalSinceReferenceDate();
        } else if (auto data = objc_cast<NSData>(value)) {
            object.kind = Kind::data, object.bytes = data->bytes();
        } else if (auto array = objc_cast<NSArray>(value)) {
            object.kind = Kind::array;
            items = array->objects();
        } else if (objc_cast<NSDictionary>(value)) {
            object.kind = Kind::dictionary;
        } else {
            return fail(NSStringFromClass(value->objcClass()) + " is not a property list value");
        }
        bool container = object.kind == Kind::array || object.kind == Kind::dictionary;
        // A leaf counts height 1; a container starts at 0 and gets its height in finish.
        std::size_t index = add(std::move(object), value.get(), container ? 0 : 1);
        // The keys come after their dictionary, so that the top object stays first.
        if (auto dictionary = objc_cast<NSDictionary>(value))
            for (const auto& [key, item] : dictionary->entries()) {
                // Keys are found and stored by text alone, with no owner, so a key never takes a
                // pointer entry.
                auto keyIndex = text(key, nullptr);
                if (!keyIndex) return std::nullopt;
                objects_[index].children.push_back(*keyIndex);
                items.push_back(item);
            }
        // A dictionary's values wait in the frame and are adopted after the keys already pushed,
        // giving all keys then all values.
        if (container) {
            stack_.push_back(Frame{index, std::move(items)});
            pendingContainer_ = index;
        }
        return index;
    }

    std::optional<std::size_t> text(std::string_view text, const NSObject* owner) {
        // A text already laid out is reused; the owner's pointer is mapped to it, so visiting that
        // NSString again finds it by pointer first.
        if (auto found = byText_.find(text); found != byText_.end()) {
            if (owner) byPointer_.emplace(owner, found->second);
            return found->second;
        }
        // Only new texts are checked; a reused one passed when first added.
        if (!isStorableText(text)) return fail("a string or key holds NUL or invalid UTF-8");
        Object object;
        object.kind = Kind::string, object.bytes = text;
        std::size_t index = add(std::move(object), owner, 1);
        byText_.emplace(text, index);
        return index;
    }

    std::size_t add(Object object, const NSObject* owner, std::uint32_t height) {
        // E.g. a 10-byte string counts 10 * 2 + 32 = 52 bytes.
        object.treeBytes = object.bytes.size() * 2 + perObjectBytes; // base64 and escapes take more
        objects_.push_back(std::move(object));
        height_.push_back(height);
        if (owner) byPointer_.emplace(owner, objects_.size() - 1);
        return objects_.size() - 1;
    }

    void adopt(std::size_t child) { objects_[stack_.back().index].children.push_back(child); }

    // All of the container's children are laid out: record its height, hand it to its parent.
    void finish() {
        // E.g. an array of two such strings gets height 1 + 1 = 2 and size 32 + 52 + 52 = 136; a
        // sum that would pass SIZE_MAX stays at SIZE_MAX.
        std::size_t index = stack_.back().index;
        std::uint32_t tallest = 0;
        std::size_t bytes = perObjectBytes;
        for (std::size_t child : objects_[index].children) {
            tallest = std::max(tallest, height_[child]);
            std::size_t more = objects_[child].treeBytes;
            bytes = more > SIZE_MAX - bytes ? SIZE_MAX : bytes + more;
        }
        height_[index] = tallest + 1;
        objects_[index].treeBytes = bytes;
        stack_.pop_back();
        // The parent is now on top; a finished top object has no parent to join.
        if (!stack_.empty()) adopt(index);
    }

    std::vector<Object>& objects_;
    std::string& error_;
    std::vector<Frame> stack_;
    std::vector<std::uint32_t> height_;
    std::unordered_map<const NSObject*, std::size_t> byPointer_;
    std::unordered_map<std::string_view, std::size_t> byText_;
    std::size_t pendingContainer_ = none;
};

} // namespace

bool flatten(const id& value, std::vector<Object>& objects, std::string& error) {
    return Flattener(objects, error).run(value);
}

} // namespace codec

id parse(std::string_view bytes, std::string* error) {
    std::string reason;
    id value;
    // Binary lists begin with "bplist"; any other non-empty bytes go to the XML reader.
    if (bytes.empty())
        reason = "empty";
    else if (bytes.substr(0, 6) == "bplist")
        value = codec::readBinary(bytes, reason);
    else
        value = codec::readXML(bytes, reason);
    // A reader that fails without a reason still yields one for the caller.
    if (!value && error) *error = reason.empty() ? "not a property list" : reason;
    return value;
}

std::optional<std::string> serialize(const id& value, Format format, std::string* error) {
    std::vector<codec::Object> objects;
    std::string reason;
    std::optional<std::string> bytes;
    if (codec::flatten(value, objects, reason))
        bytes = format == Format::binary ? codec::writeBinary(objects) : codec::writeXML(objects, reason);
    if (!bytes && error) *error = reason;
    return bytes;
}

} // namespace PropertyList
