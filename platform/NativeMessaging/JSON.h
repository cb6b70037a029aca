#pragma once
// JSON text of native messages <-> Foundation object values:
// object -> NSDictionary, array -> NSArray, string -> NSString,
// number -> NSNumber (integer when it is one and fits 64 bits, else real),
// true/false -> Boolean NSNumber, null -> NSNull.
#include "objc/NSObject.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nativemessaging {

class ValueArena;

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
// message that is not valid UTF-8 fails as such, wherever its JSON breaks. An
// unpaired UTF-16 half in a \u escape stands for U+FFFD. A key given twice keeps
// its last value.
ParseResult parseMessage(std::string_view text);

// The same, with the values made in `arena`; the value returned shares the
// arena's ownership. When `padded`, kReadPadding bytes past the text may be read.
inline constexpr std::size_t kReadPadding = 64;
ParseResult parseMessage(std::string_view text, const std::shared_ptr<ValueArena>& arena, bool padded);

// The same by the hand-written parser alone, with values of their own: slower,
// but it says where and why text is refused. parseMessage hands it whatever
// the fast parser refuses, so the two agree on every text.
ParseResult parseMessageExactly(std::string_view text);

// The JSON text of an object value; none, with the reason in `error`, when it
// holds something JSON cannot carry.
std::optional<std::string> encodeJSON(const id& value, std::string& error);

// Length of the well-formed UTF-8 sequence (RFC 3629) at `p`, or 0.
std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end);
// Offset of the first byte that does not belong to a well-formed sequence.
std::optional<std::size_t> findInvalidUTF8(std::string_view text);

} // namespace nativemessaging
