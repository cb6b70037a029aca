/*
 * Tests encodeJSON, which writes an object tree (nil, NSNull, NSNumber, NSString, NSArray,
 * NSDictionary) as JSON text, or returns nullopt and puts a reason in the error string passed by
 * reference. One table pins the exact text for each kind of value. A second lists values JSON
 * cannot hold, with the words each reason must contain. A third parses messages, writes them,
 * parses the result again and compares both trees through objectText.
 */
#include "ObjectText.h"

#include "Foundation/NSArray.h"
#include "Foundation/NSDictionary.h"
#include "Foundation/NSExtensionItem.h"
#include "Foundation/NSNull.h"
#include "Foundation/NSNumber.h"
#include "Foundation/NSString.h"
#include "NativeMessaging/JSON.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nativemessaging;

namespace {

// Wraps the integer 1 in `depth` single-element arrays, so depth 2 gives [[1]]; used to probe the
// nesting limit from both sides.
id nestedArrays(std::size_t depth) {
    id value = NSNumber::numberWithLongLong(1);
    for (std::size_t i = 0; i < depth; ++i)
        value = NSArray::make({value});
    return value;
}

TEST(EncodeJSON, WritesEachKindOfValue) {
    // The minimum long long is spelled -9223372036854775807 - 1 because 9223372036854775808 does
    // not fit before negation. The NUL string is built with an explicit length of 4, since a plain
    // literal would stop at the NUL. The dictionary is given b before a, yet the expected text
    // lists a first.
    const std::vector<std::pair<id, std::string>> cases = {
        {nullptr, "null"},
        {NSNull::null(), "null"},
        {NSNumber::numberWithBool(true), "true"},
        {NSNumber::numberWithLongLong(-9223372036854775807 - 1), "-9223372036854775808"},
        {NSNumber::numberWithDouble(1.5), "1.5"},
        {NSString::make("quote\" slash\\ line\n é"), R"("quote\" slash\\ line\n é")"},
        {NSString::make(std::string("nul\0", 4)), R"("nul\u0000")"},
        {NSArray::make({NSNumber::numberWithLongLong(1), NSNull::null(), NSString::make("x")}),
         R"([1,null,"x"])"},
        {NSDictionary::make({{"b", NSArray::make({})}, {"a", NSDictionary::make({})}}), R"({"a":{},"b":[]})"},
    };
    for (const auto& [value, json] : cases) {
        std::string error;
        // The error is only streamed as a failure message; a successful encode is judged by the
        // returned text alone.
        EXPECT_EQ(encodeJSON(value, error), json) << error;
    }
}

TEST(EncodeJSON, RefusesWhatJSONCannotCarry) {
    // The infinity sits inside an array and the bad string inside another, so a failure in a
    // nested element must still reach the top-level result and its reason.
    const std::vector<std::pair<id, std::string>> cases = {
        {NSNumber::numberWithDouble(NAN), "not finite"},
        {NSArray::make({NSNumber::numberWithDouble(INFINITY)}), "not finite"},
        {NSDictionary::make({{"item", std::make_shared<NSExtensionItem>()}}), "NSExtensionItem"},
        {NSArray::make({NSString::make("\xC3(")}), "not valid UTF-8"},
        {nestedArrays(kMaxNestingDepth + 1), "deeper than 512"},
    };
    for (const auto& [value, why] : cases) {
        std::string error;
        EXPECT_EQ(encodeJSON(value, error), std::nullopt) << why;
        // Only the named phrase must appear somewhere in the reason; the rest of the message may
        // change.
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    std::string error;
    // The limit is inclusive: exactly kMaxNestingDepth levels still encode, and one more fails.
    EXPECT_TRUE(encodeJSON(nestedArrays(kMaxNestingDepth), error)) << error;
}

// Whatever the parser accepts, the writer gives back as text that parses to the same value.
TEST(EncodeJSON, RoundTripsParsedMessages) {
    // The second message has values past the long long range, which the parser turns into reals
    // (as the parse tests show for 9223372036854775808); the writer must write them so they parse
    // back as reals again.
    const std::vector<std::string> messages = {
        R"({"message":{"message":"getSettings","tab":{"id":17,"url":"https://example.com/?q=a&b=\u00e9"}}})",
        R"([0,-0,1.5,-2.5e-300,1e300,9223372036854775807,-9223372036854775808,18446744073709551615])",
        R"(["\u0000\u001f\"\\\/","😀é€", true, false, null, [], {}])",
        "0.1",
    };
    for (const auto& text : messages) {
        ParseResult first = parseMessage(text);
        ASSERT_FALSE(first.failure) << text;
        std::string error;
        std::optional<std::string> written = encodeJSON(first.value, error);
        ASSERT_TRUE(written) << error;
        ParseResult second = parseMessage(*written);
        ASSERT_FALSE(second.failure) << *written;
        // objectText tells integer 1 from real 1r and prints reals to 17 digits, so a changed kind
        // or a lost digit, as in 0.1, fails here.
        EXPECT_EQ(objectText(second.value), objectText(first.value)) << *written;
    }
}

} // namespace
