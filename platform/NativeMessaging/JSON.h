#pragma once
// JSON text of native messages <-> Foundation object values:
// object -> NSDictionary, array -> NSArray, string -> NSString,
// number -> NSNumber (integer when it is one and fits 64 bits, else real),
// true/false -> Boolean NSNumber, null -> NSNull.
#include "objc/NSObject.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nativemessaging {

// Deeper values are refused, which keeps every walk over a value (and its
// destruction) well inside the stack.
inline constexpr std::size_t kMaxNestingDepth = 512;

struct ParseFailure {
    enum class Kind { invalidUTF8, invalidJSON, tooDeep };
    Kind kind = Kind::invalidJSON;
    std::size_t offset = 0; // byte offset in the message
    std::string detail;     // why, for invalidJSON
    std::string describe() const;
};

struct ParseResult {
    id value; // null exactly when failure is set
    std::optional<ParseFailure> failure;
};

// Strict RFC 8259 text in UTF-8 (a leading byte order mark is ignored). A
// message that is not valid UTF-8 fails as such, wherever its JSON breaks.
ParseResult parseMessage(std::string_view text);

// The JSON text of an object value; none, with the reason in `error`, when it
// holds something JSON cannot carry.
std::optional<std::string> encodeJSON(const id& value, std::string& error);

// Length of the well-formed UTF-8 sequence (RFC 3629) at `p`, or 0.
std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end);
// Offset of the first byte that does not belong to a well-formed sequence.
std::optional<std::size_t> findInvalidUTF8(std::string_view text);

} // namespace nativemessaging
