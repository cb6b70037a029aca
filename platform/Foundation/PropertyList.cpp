#include "PropertyList.h"
#include "NSArray.h"
#include "NSDictionary.h"
#include "NSNumber.h"
#include "NSString.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <plist/plist.h>

namespace PropertyList {
namespace {

struct NodeDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

std::nullptr_t refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
}

// libplist cuts a binary list's string short at the first invalid UTF-8 byte
// (only a message on stderr), so such text, and NUL, which it cannot hold, are refused.
bool isStorableText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) return false;
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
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

plist_t numberNode(const NSNumber& number) {
    switch (number.kind()) {
    case NSNumber::Kind::boolean:
        return plist_new_bool(number.boolValue() ? 1 : 0);
    case NSNumber::Kind::real:
        return plist_new_real(number.doubleValue());
    case NSNumber::Kind::integer:
        break;
    }
    return plist_new_uint(static_cast<std::uint64_t>(number.longLongValue()));
}

Node arrayNode(const NSArray& array, std::string* error) {
    Node node(plist_new_array());
    for (const id& item : array.objects()) {
        plist_t child = toNode(item, error);
        if (!child) return nullptr;
        plist_array_append_item(node.get(), child);
    }
    return node;
}

Node dictionaryNode(const NSDictionary& dictionary, std::string* error) {
    Node node(plist_new_dict());
    for (const auto& [key, value] : dictionary.entries()) {
        if (!isStorableText(key)) return refuse(error, "a key holds NUL or invalid UTF-8");
        plist_t child = toNode(value, error);
        if (!child) return nullptr;
        plist_dict_set_item(node.get(), key.c_str(), child);
    }
    return node;
}

id arrayValue(plist_t node) {
    std::vector<id> items;
    for (uint32_t i = 0, n = plist_array_get_size(node); i < n; ++i)
        if (id item = fromNode(plist_array_get_item(node, i))) items.push_back(std::move(item));
    return NSArray::make(std::move(items));
}

id dictionaryValue(plist_t node) {
    NSDictionary::Storage entries;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    for (;;) {
        char* key = nullptr;
        plist_t child = nullptr;
        plist_dict_next_item(node, it, &key, &child);
        if (!child) break;
        if (id value = fromNode(child)) entries.insert_or_assign(key ? key : "", std::move(value));
        std::free(key);
    }
    std::free(it);
    return NSDictionary::make(std::move(entries));
}

} // namespace

plist_t toNode(const id& value, std::string* error) {
    if (auto string = objc_cast<NSString>(value)) {
        const std::string& text = string->UTF8String();
        if (!isStorableText(text)) return refuse(error, "a string holds NUL or invalid UTF-8");
        return plist_new_string(text.c_str());
    }
    if (auto number = objc_cast<NSNumber>(value)) return numberNode(*number);
    if (auto array = objc_cast<NSArray>(value)) return arrayNode(*array, error).release();
    if (auto dictionary = objc_cast<NSDictionary>(value)) return dictionaryNode(*dictionary, error).release();
    std::string kind = value ? NSStringFromClass(value->objcClass()) : std::string("nil");
    return refuse(error, kind + " is not a property list value");
}

id fromNode(plist_t node) {
    switch (node ? plist_get_node_type(node) : PLIST_NONE) {
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return NSString::make(text ? std::string(text, length) : std::string());
    }
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return NSNumber::numberWithBool(flag != 0);
    }
    case PLIST_UINT: {
        uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        return NSNumber::numberWithLongLong(static_cast<std::int64_t>(bits));
    }
    case PLIST_REAL: {
        double real = 0;
        plist_get_real_val(node, &real);
        return NSNumber::numberWithDouble(real);
    }
    case PLIST_ARRAY:
        return arrayValue(node);
    case PLIST_DICT:
        return dictionaryValue(node);
    default:
        return nullptr;
    }
}

id parse(std::string_view bytes, std::string* error) {
    if (bytes.empty()) return refuse(error, "empty");
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) return refuse(error, "too large");
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raw);
    Node node(raw);
    if (!node) return refuse(error, "not a property list");
    id value = fromNode(node.get());
    if (!value) refuse(error, "the top level has no object value");
    return value;
}

std::optional<std::string> serialize(const id& value, Format format, std::string* error) {
    Node node(toNode(value, error));
    if (!node) return std::nullopt;
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == Format::binary)
        plist_to_bin(node.get(), &bytes, &length);
    else
        plist_to_xml(node.get(), &bytes, &length);
    if (!bytes) {
        refuse(error, "the property list could not be written");
        return std::nullopt;
    }
    std::string out(bytes, length);
    if (format == Format::binary)
        plist_to_bin_free(bytes);
    else
        plist_to_xml_free(bytes);
    return out;
}

} // namespace PropertyList
