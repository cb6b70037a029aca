#pragma once
// Property lists, XML or binary, read into object values and written from them:
// NSString, NSNumber (Boolean, integer, real), NSDate, NSData, NSArray, NSDictionary.
//
// Every value keeps its type and its value exactly through a binary round trip:
// integers are signed 64-bit, or unsigned above INT64_MAX as the format allows;
// dates keep every bit of their count from the reference date. (XML, like the
// platform's own, writes dates to the second.)
//
// Neither reading nor writing recurses, and both refuse a list nested deeper than
// `maxDepth`, so that no file can exhaust the stack here or in code that walks the
// values later (destroying a value is recursive, too).
#include "objc/NSObject.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace PropertyList {

enum class Format { binary, xml };

// Levels of nesting: a value at the top is level 1, an item in an array at the top level 2.
inline constexpr std::size_t maxDepth = 512;

// Parses XML or binary bytes; null with a reason when they are not a property list
// this reader can hold (also: nested too deeply, a UID or a set, text that is not
// Unicode or holds NUL).
id parse(std::string_view bytes, std::string* error = nullptr);

// Null (with a reason) when the value holds something a property list cannot: NSNull,
// another object, text with NUL or invalid UTF-8, nesting beyond `maxDepth`.
std::optional<std::string> serialize(const id& value, Format format, std::string* error = nullptr);

} // namespace PropertyList
