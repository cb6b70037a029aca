// The binary form ("bplist00"): objects, an offset table and a 32-byte trailer.
// Objects refer to each other by index, so a hostile file can nest deeply, share
// an object many times or refer in a circle: the reader walks the table with a
// stack of its own, builds each object once, and refuses cycles and deep nesting.
#include "NSArray.h"
#include "NSData.h"
#include "NSDate.h"
#include "NSDictionary.h"
#include "NSNumber.h"
#include "NSString.h"
#include "PropertyListCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace PropertyList::codec {
namespace {

// Offsets below its length are refused, since no object can start inside it.
constexpr std::string_view magic = "bplist00";
// Bytes 6 and 7 give the offset and ref sizes; 8–15 the object count, 16–23 the top index and
// 24–31 the table offset, all big-endian.
constexpr std::size_t trailerSize = 32;

// The marker is the high nibble of an object's first byte; the low nibble is a size exponent, a
// small count or the boolean value.
enum Marker : unsigned {
    simple = 0x0, // false 0x08, true 0x09
    integerMarker = 0x1,
    realMarker = 0x2,
    dateMarker = 0x3,
    dataMarker = 0x4,
    asciiString = 0x5,
    utf16String = 0x6,
    arrayMarker = 0xA,
    dictionaryMarker = 0xD,
};

// Most significant byte first, at most 8 bytes: 01 02 reads as 258.
std::uint64_t readBigEndian(const unsigned char* at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | at[i];
    return value;
}

// Writes the low `size` bytes of value, most significant first; higher bytes are dropped.
void appendBigEndian(std::string& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = size; i-- > 0;)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The smallest of 1, 2, 4 or 8 bytes that holds the value: 300 needs 2, 70000 needs 4.
std::size_t bytesFor(std::uint64_t value) {
    return value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFFFF ? 4 : 8;
}

// ---- reading ----

// One object's marker and extent, checked to lie inside the object area.
struct Header {
    unsigned kind = 0, low = 0;
    std::uint64_t count = 0; // strings, data, containers: their length
    // The first byte after the marker and any extended length.
    const unsigned char* body = nullptr;
};

// Walks depth-first from the top object with its own stack_ of containers. built_ holds each
// index's object once made, height_ the depth of the subtree under it, and onStack_ the containers
// whose children are still being made.
class Reader {
  public:
    Reader(std::string_view bytes, std::string& error)
        : data_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size()), error_(error) {}

    // Every failure returns null with error_ set; once the stack empties, the top object has been
    // built.
    id run() {
        if (!readTrailer()) return nullptr;
        built_.assign(objectCount_, nullptr);
        height_.assign(objectCount_, 0);
        onStack_.assign(objectCount_, false);
        if (!enter(topObject_, 1)) return nullptr;
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            // One child is entered per iteration; a container child pushes its own frame, which is
            // finished before this one resumes.
            if (frame.next < frame.refCount) {
                std::uint64_t child = ref(frame, frame.next++);
                // The top object stands at level 1, so a child's level is the stack depth plus
                // one.
                if (!enter(child, stack_.size() + 1)) return nullptr;
                continue;
            }
            // Reached only when every ref of this frame has been entered, so all children's
            // heights and objects exist.
            if (!build(frame)) return nullptr;
            stack_.pop_back();
        }
        return built_[topObject_];
    }

  private:
    struct Frame {
        std::uint64_t index;
        Header header;
        // A dictionary's refs are all its keys, then all its values.
        std::uint64_t refCount; // a dictionary's keys and values
        std::uint64_t next = 0;
    };

    // Stores the reason in the caller's string; callers return the result directly as their
    // failure value.
    Refusal fail(std::string reason) {
        error_ = "binary property list: " + std::move(reason);
        return {};
    }
    std::string tooDeep() const { return "nested deeper than " + std::to_string(maxDepth) + " levels"; }

    bool readTrailer() {
        // The minimum is the magic, one object byte and the trailer: 8 + 1 + 32 = 41 bytes.
        if (size_ < magic.size() + 1 + trailerSize || std::memcmp(data_, magic.data(), magic.size()) != 0)
            return fail("too short or not version 00");
        const unsigned char* trailer = data_ + size_ - trailerSize;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        objectCount_ = readBigEndian(trailer + 8, 8);
        topObject_ = readBigEndian(trailer + 16, 8);
        std::uint64_t tableOffset = readBigEndian(trailer + 24, 8);
        auto validSize = [](std::size_t size) { return size == 1 || size == 2 || size == 4 || size == 8; };
        if (!validSize(offsetSize_) || !validSize(refSize_)) return fail("bad sizes in the trailer");
        std::size_t tableEnd = size_ - trailerSize;
        if (tableOffset <= magic.size() || tableOffset > tableEnd) return fail("offset table out of bounds");
        // Dividing instead of multiplying keeps a hostile count from overflowing; 100 table bytes
        // with 2-byte offsets allow at most 50 objects.
        if (objectCount_ == 0 || objectCount_ > (tableEnd - tableOffset) / offsetSize_)
            return fail("object count does not fit the offset table");
        if (topObject_ >= objectCount_) return fail("top object out of range");
        table_ = data_ + tableOffset;
        // Objects lie between the magic and the table; every extent check below stops at
        // objectsEnd_.
        objectsEnd_ = static_cast<std::size_t>(tableOffset);
        return true;
    }

    bool header(std::uint64_t index, Header& out) {
        // enter has checked that index is below objectCount_, and readTrailer that the table holds
        // that many offsets.
        std::uint64_t offset = readBigEndian(table_ + index * offsetSize_, offsetSize_);
        if (offset < magic.size() || offset >= objectsEnd_) return fail("object offset out of bounds");
        std::size_t at = static_cast<std::size_t>(offset);
        out.kind = data_[at] >> 4;
        out.low = data_[at] & 0xF;
        ++at;
        out.count = out.low;
        if (out.low == 0xF && (out.kind == dataMarker || out.kind == asciiString || out.kind == utf16String ||
                               out.kind == arrayMarker || out.kind == dictionaryMarker)) {
            // The length follows as an integer object of 1, 2, 4 or 8 bytes.
            if (at >= objectsEnd_ || (data_[at] >> 4) != integerMarker || (data_[at] & 0xF) > 3)
                return fail("bad length");
            // The low nibble is an exponent: 0 to 3 give 1, 2, 4 or 8 length bytes.
            std::size_t size = std::size_t{1} << (data_[at] & 0xF);
            if (size > objectsEnd_ - at - 1) return fail("length out of bounds");
            out.count = readBigEndian(data_ + at + 1, size);
            at += 1 + size;
        }
        out.body = data_ + at;
        std::uint64_t unit = 0;
        switch (out.kind) {
        case simple:
            unit = 0;
            break;
        case integerMarker:
            if (out.low > 4) return fail("bad integer size");
            // low 0 to 4 gives 1 to 16 bytes; count becomes 1 so the extent check covers a single
            // value.
            unit = std::uint64_t{1} << out.low, out.count = 1;
            break;
        case realMarker:
            // low 2 is a 4-byte float, low 3 an 8-byte double.
            if (out.low != 2 && out.low != 3) return fail("bad real size");
            unit = std::uint64_t{1} << out.low, out.count = 1;
            break;
        case dateMarker:
            if (out.low != 3) return fail("bad date size");
            unit = 8, out.count = 1;
            break;
        case dataMarker:
        case asciiString:
            unit = 1;
            break;
        case utf16String:
            unit = 2;
            break;
        case arrayMarker:
            unit = refSize_;
            break;
        case dictionaryMarker:
            unit = 2 * refSize_;
            break;
        case 0x8:
            return fail("holds a UID, which a property list value cannot");
        case 0xC:
            return fail("holds a set, which a property list value cannot");
        default:
            return fail("unknown object type");
        }
        // A division again, so a huge count cannot wrap: 10 bytes left with 2-byte units allow 5.
        if (unit != 0 && out.count > (objectsEnd_ - at) / unit) return fail("object runs past its area");
        return true;
    }

    // The header check above guaranteed that all refCount refs lie inside the object area.
    std::uint64_t ref(const Frame& frame, std::uint64_t i) const {
        return readBigEndian(frame.header.body + i * refSize_, refSize_);
    }

    // Makes the object at `index` (standing at `level`) or pushes it to be made once its children are.
    bool enter(std::uint64_t index, std::size_t level) {
        if (index >= objectCount_) return fail("object reference out of range");
        if (level > maxDepth) return fail(tooDeep());
        if (onStack_[index]) return fail("an object contains itself");
        // A shared object is built only once. Reaching it again still checks its subtree against
        // the limit: at level 3, height 4 reaches level 6.
        if (built_[index]) {
            if (level - 1 + height_[index] > maxDepth) return fail(tooDeep());
            return true;
        }
        Header h;
        if (!header(index, h)) return false;
        if (h.kind == arrayMarker || h.kind == dictionaryMarker) {
            // Marked before its children are entered, so a ref back to it is caught as a cycle.
            onStack_[index] = true;
            stack_.push_back(Frame{index, h, h.kind == dictionaryMarker ? 2 * h.count : h.count});
            return true;
        }
        // scalar returns null on failure; a leaf has height 1.
        built_[index] = scalar(h);
        height_[index] = 1;
        return built_[index] != nullptr;
    }

    id scalar(const Header& h) {
        switch (h.kind) {
        case simple:
            // Any other low nibble in the simple kind is refused.
            if (h.low == 0x8 || h.low == 0x9) return NSNumber::numberWithBool(h.low == 0x9);
            return fail("holds a null or fill byte, which a property list value cannot");
        case integerMarker:
            return integer(h);
        case realMarker: {
            // A 4-byte real's bits are read as a float, then widened to double.
            if (h.low == 2)
                return NSNumber::numberWithDouble(
                    std::bit_cast<float>(static_cast<std::uint32_t>(readBigEndian(h.body, 4))));
            return NSNumber::numberWithDouble(std::bit_cast<double>(readBigEndian(h.body, 8)));
        }
        case dateMarker:
            return NSDate::dateWithTimeIntervalSinceReferenceDate(
                std::bit_cast<double>(readBigEndian(h.body, 8)));
        case dataMarker:
            return NSData::dataWithBytes(
                std::string_view(reinterpret_cast<const char*>(h.body), static_cast<std::size_t>(h.count)));
        case asciiString:
            return ascii(h);
        default:
            // Only UTF-16 strings reach here: header refused every other kind, and enter keeps
            // containers away.
            return utf16(h);
        }
    }

    id integer(const Header& h) {
        // 1, 2 and 4-byte integers read as unsigned; 8 bytes read as two's-complement signed.
        std::size_t size = std::size_t{1} << h.low;
        if (size < 8)
            return NSNumber::numberWithLongLong(static_cast<std::int64_t>(readBigEndian(h.body, size)));
        if (size == 8)
            return NSNumber::numberWithLongLong(static_cast<std::int64_t>(readBigEndian(h.body, 8)));
        // 128 bits: what fits in 64 signed or unsigned bits is a value, the rest is out of range.
        std::uint64_t high = readBigEndian(h.body, 8), low = readBigEndian(h.body + 8, 8);
        if (high == 0) return NSNumber::numberWithUnsignedLongLong(low);
        // A negative value that fits 64 signed bits: -1 is all ones in both halves.
        if (high == ~std::uint64_t{0} && (low >> 63) != 0)
            return NSNumber::numberWithLongLong(static_cast<std::int64_t>(low));
        return fail("integer out of range");
    }

    id ascii(const Header& h) {
        std::string_view text(reinterpret_cast<const char*>(h.body), static_cast<std::size_t>(h.count));
        for (char c : text)
            if (c == 0 || static_cast<unsigned char>(c) >= 0x80)
                return fail("ASCII string holds NUL or non-ASCII");
        return NSString::make(std::string(text));
    }

    id utf16(const Header& h) {
        std::string text;
        // A lower bound, since one unit may need up to three UTF-8 bytes.
        text.reserve(static_cast<std::size_t>(h.count));
        for (std::uint64_t i = 0; i < h.count; ++i) {
            auto unit = static_cast<std::uint32_t>(readBigEndian(h.body + 2 * i, 2));
            std::uint32_t point = unit;
            // A high surrogate followed by a low one forms one code point: D83D DE00 gives
            // 0x1F600.
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < h.count) {
                auto next = static_cast<std::uint32_t>(readBigEndian(h.body + 2 * (i + 1), 2));
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    point = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
                    ++i;
                }
            }
            // Surrogates left unpaired still fall in this range and are refused.
            if (point == 0 || (point >= 0xD800 && point <= 0xDFFF))
                return fail("string holds NUL or an unpaired surrogate");
            appendUTF8(text, point);
        }
        return NSString::make(std::move(text));
    }

    // One to four bytes: 0xE9 becomes C3 A9.
    static void appendUTF8(std::string& out, std::uint32_t point) {
        auto put = [&](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
        if (point < 0x80) {
            put(point);
        } else if (point < 0x800) {
            put(0xC0 | (point >> 6)), put(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            put(0xE0 | (point >> 12)), put(0x80 | ((point >> 6) & 0x3F)), put(0x80 | (point & 0x3F));
        } else {
            put(0xF0 | (point >> 18)), put(0x80 | ((point >> 12) & 0x3F)), put(0x80 | ((point >> 6) & 0x3F));
            put(0x80 | (point & 0x3F));
        }
    }

    // Every child of the container on top of the stack is built: build it.
    bool build(const Frame& frame) {
        // The container's height is one more than its tallest child: an array in an array around
        // an integer has height 3.
        std::uint32_t tallest = 0;
        for (std::uint64_t i = 0; i < frame.refCount; ++i)
            tallest = std::max(tallest, height_[ref(frame, i)]);
        if (frame.header.kind == arrayMarker) {
            std::vector<id> items;
            items.reserve(static_cast<std::size_t>(frame.refCount));
            for (std::uint64_t i = 0; i < frame.refCount; ++i)
                items.push_back(built_[ref(frame, i)]);
            built_[frame.index] = NSArray::make(std::move(items));
        } else {
            NSDictionary::Storage entries;
            std::uint64_t pairs = frame.refCount / 2;
            for (std::uint64_t i = 0; i < pairs; ++i) {
                // Key i is paired with value i from the second half of the refs.
                auto key = objc_cast<NSString>(built_[ref(frame, i)]);
                if (!key) return fail("a dictionary key is not a string");
                // insert_or_assign means a repeated key keeps its last value.
                entries.insert_or_assign(key->UTF8String(), built_[ref(frame, pairs + i)]);
            }
            built_[frame.index] = NSDictionary::make(std::move(entries));
        }
        height_[frame.index] = tallest + 1;
        // Cleared, so later refs to this container reuse built_ instead of failing as a cycle.
        onStack_[frame.index] = false;
        return true;
    }

    const unsigned char* data_;
    std::size_t size_;
    std::string& error_;
    std::size_t offsetSize_ = 0, refSize_ = 0, objectsEnd_ = 0;
    std::uint64_t objectCount_ = 0, topObject_ = 0;
    const unsigned char* table_ = nullptr;
    std::vector<id> built_;
    std::vector<std::uint32_t> height_;
    std::vector<bool> onStack_;
    std::vector<Frame> stack_;
};

// ---- writing ----

void appendHeader(std::string& out, unsigned kind, std::uint64_t count) {
    // A count of 15 or more takes 0xF plus an integer object; a 20-item array writes AF 10 14.
    if (count < 0xF) {
        out.push_back(static_cast<char>((kind << 4) | count));
        return;
    }
    out.push_back(static_cast<char>((kind << 4) | 0xF));
    std::size_t size = bytesFor(count);
    // countr_zero turns a size of 1, 2, 4 or 8 into the exponent 0 to 3.
    out.push_back(static_cast<char>((integerMarker << 4) | static_cast<unsigned>(std::countr_zero(size))));
    appendBigEndian(out, count, size);
}

void appendInteger(std::string& out, const Object& object) {
    // Written as 16 bytes with a zero high half, which the reader's integer() turns back into an
    // unsigned value.
    if (object.isUnsigned) {
        out.push_back(static_cast<char>((integerMarker << 4) | 4));
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, static_cast<std::uint64_t>(object.integer), 8);
        return;
    }
    // Sizes below 8 bytes are read as unsigned: a negative value takes all 8.
    auto bits = static_cast<std::uint64_t>(object.integer);
    // -1 writes eight FF bytes; 300 writes 01 2C.
    std::size_t size = object.integer < 0 ? 8 : bytesFor(bits);
    out.push_back(static_cast<char>((integerMarker << 4) | static_cast<unsigned>(std::countr_zero(size))));
    appendBigEndian(out, bits, size);
}

void appendString(std::string& out, std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        appendHeader(out, asciiString, text.size());
        out.append(text);
        return;
    }
    // Valid UTF-8 (the flattener checked it) to UTF-16 big-endian.
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes: below E0 one, below F0 two,
        // otherwise three.
        std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The mask keeps the lead's payload bits: 1F for two bytes, 0F for three, 07 for four.
        std::uint32_t point = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (std::size_t k = 1; k <= extra; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += extra + 1;
        // Code points above FFFF become a surrogate pair: 1F600 becomes D83D DE00.
        if (point >= 0x10000) {
            point -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (point >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(point));
        }
    }
    // The count is in UTF-16 units, not bytes.
    appendHeader(out, utf16String, units.size());
    for (auto unit : units)
        appendBigEndian(out, unit, 2);
}

} // namespace

id readBinary(std::string_view bytes, std::string& error) {
    return Reader(bytes, error).run();
}

// Objects are written in vector order and children hold indices into it, so index 0 is the top.
std::string writeBinary(const std::vector<Object>& objects) {
    std::string out(magic);
    // Sized for the largest index: 300 objects, largest index 299, gives 2-byte refs.
    std::size_t refSize = bytesFor(objects.size() - 1);
    std::vector<std::uint64_t> offsets;
    offsets.reserve(objects.size());
    for (const Object& object : objects) {
        // Recorded before each object's bytes; offsets therefore increase.
        offsets.push_back(out.size());
        switch (object.kind) {
        case Object::Kind::string:
            appendString(out, object.bytes);
            break;
        case Object::Kind::integer:
            appendInteger(out, object);
            break;
        case Object::Kind::real:
        case Object::Kind::date:
            out.push_back(
                static_cast<char>(((object.kind == Object::Kind::real ? realMarker : dateMarker) << 4) | 3));
            appendBigEndian(out, std::bit_cast<std::uint64_t>(object.real), 8);
            break;
        case Object::Kind::boolean:
            out.push_back(static_cast<char>(object.flag ? 0x09 : 0x08));
            break;
        case Object::Kind::data:
            appendHeader(out, dataMarker, object.bytes.size());
            out.append(object.bytes);
            break;
        case Object::Kind::array:
        case Object::Kind::dictionary: {
            bool dictionary = object.kind == Object::Kind::dictionary;
            appendHeader(out, dictionary ? dictionaryMarker : arrayMarker,
                         dictionary ? object.children.size() / 2 : object.children.size());
            for (std::size_t child : object.children)
                appendBigEndian(out, child, refSize);
            break;
        }
        }
    }
    std::uint64_t tableOffset = out.size();
    // The last offset is the largest, since offsets increase.
    std::size_t offsetSize = bytesFor(offsets.empty() ? 0 : offsets.back());
    for (auto offset : offsets)
        appendBigEndian(out, offset, offsetSize);
    out.append(6, '\0'); // unused, and the sort version
    out.push_back(static_cast<char>(offsetSize));
    out.push_back(static_cast<char>(refSize));
    appendBigEndian(out, objects.size(), 8);
    appendBigEndian(out, 0, 8); // the top object comes first
    appendBigEndian(out, tableOffset, 8);
    return out;
}

} // namespace PropertyList::codec
