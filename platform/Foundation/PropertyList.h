#pragma once
// Conversion between property lists (libplist nodes, XML or binary bytes) and
// object values: NSString, NSNumber, NSArray, NSDictionary.
//
// Booleans stay Booleans, integers are integers, reals are reals. libplist keeps
// every integer as 64 unsigned bits, so a signed value is stored by its bits and
// read back as signed (-5 round-trips; values above INT64_MAX read as negative).
// Dates, data and UIDs have no object value here and are left out when reading.
#include "objc/NSObject.h"

#include <optional>
#include <string>
#include <string_view>

using plist_t = void*;

namespace PropertyList {

enum class Format { binary, xml };

// A new node the caller frees with plist_free; null (with a reason) when the value
// holds something a property list cannot: NSNull, another object, text with NUL or invalid UTF-8.
plist_t toNode(const id& value, std::string* error = nullptr);
// Null for a node with no object value.
id fromNode(plist_t node);

// Parses XML or binary bytes; null with a reason when they are not a property list.
id parse(std::string_view bytes, std::string* error = nullptr);
std::optional<std::string> serialize(const id& value, Format format, std::string* error = nullptr);

} // namespace PropertyList
