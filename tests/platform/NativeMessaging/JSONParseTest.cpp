/*
 * Tests parseMessage and parseMessageExactly, which turn message bytes into an object tree or a
 * ParseFailure with a kind and a byte offset, and also tests findInvalidUTF8. Accepted inputs are
 * listed with the objectText they must yield, and both parsers must agree on all of them. Rejected
 * inputs are listed with the failure kind and offset that parseMessage must report. Helpers build
 * deep nesting and objects with many repeated keys, so the tables stay short. Loops slide escapes,
 * non-ASCII text and control bytes across every position of an 18-byte string.
 */
#include "ObjectText.h"

#include "NativeMessaging/JSON.h"

#include <gtest/gtest.h>

using namespace nativemessaging;
using Kind = ParseFailure::Kind;

namespace {

// nested(2, "[", "]") gives "[[1]]". With "{\"a\":" each opener is 5 bytes, which is why the
// too-deep object case expects offset kMaxNestingDepth * 5.
std::string nested(std::size_t depth, std::string_view open, std::string_view close) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    text += "1";
    for (std::size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

// An object of `count` keys in reverse order, each given twice (the second
// value wins); as objectText shows it when `sorted`.
std::string manyKeys(int count, const std::string& prefix, bool sorted = false) {
    // Unsorted, two passes write every key twice, and the second value is one larger, so the last
    // duplicate must win. Sorted, only pass 1 is written, with keys in ascending order. For count
    // 2 and prefix "\"k": unsorted gives {"k11":22,"k10":20,"k11":23,"k10":21}, and sorted gives
    // {"k10":21,"k11":23}.
    std::string text;
    for (int pass = sorted ? 1 : 0; pass < 2; ++pass)
        for (int i = 0; i < count; ++i) {
            // Keys start at 10 so every number has two digits up to count 90, and text order then
            // matches numeric order.
            int k = sorted ? 10 + i : 10 + count - 1 - i;
            text +=
                (text.empty() ? "" : ",") + prefix + std::to_string(k) + "\":" + std::to_string(k * 2 + pass);
        }
    return "{" + text + "}";
}

struct Accepted {
    std::string json;
    std::string value; // objectText of the result
};

// A trailing r marks a real. Integers past the long long range become reals. 1e-400 underflows to
// real 0, while 1e400 is rejected below. Lone UTF-16 halves become U+FFFD, a leading byte-order
// mark is skipped, and objectText lists duplicate keys once, in sorted order.
const std::vector<Accepted> accepted = {
    {"null", "null"},
    {"true", "true"},
    {"false", "false"},
    {"0", "0"},
    {"-0", "0"},
    {"42", "42"},
    {"-9223372036854775808", "-9223372036854775808"},
    {"9223372036854775807", "9223372036854775807"},
    {"9223372036854775808", "9.2233720368547758e+18r"},
    {"-9223372036854775809", "-9.2233720368547758e+18r"},
    {"1.5", "1.5r"},
    {"-2.5e3", "-2500r"},
    {"1E+2", "100r"},
    {"1.0", "1r"},
    {"1e-400", "0r"},
    {"\"\"", "\"\""},
    {R"("q\"b\\s\/b\bf\fn\nr\rt\t")", "\"q\"b\\s/b\bf\fn\nr\rt\t\""},
    {R"("\u00e9\u20AC")", "\"é€\""},
    {R"("\ud83d\ude00")", "\"😀\""},
    // Unpaired UTF-16 halves, as JSON.stringify writes them: each becomes U+FFFD.
    {R"("\ud800")", "\"\uFFFD\""},
    {R"("\udc00")", "\"\uFFFD\""},
    {R"("a\uDBFFb")", "\"a\uFFFDb\""},
    {R"("\ud800\u0041")", "\"\uFFFDA\""},
    {R"("\ud800\n")", "\"\uFFFD\n\""},
    {R"("\ude00\ud83d")", "\"\uFFFD\uFFFD\""},
    {R"("\ud83d\ud83d\ude00")", "\"\uFFFD😀\""},
    {R"("\ud83d\ude00\ude00")", "\"😀\uFFFD\""},
    {R"({"\ud800":"\udfff"})", "{\"\uFFFD\":\"\uFFFD\"}"},
    {"\"héllo € 😀\"", "\"héllo € 😀\""},
    {R"("a\u0000b")", std::string("\"a\0b\"", 5)},
    {"\"\x7f\"", "\"\x7f\""},
    {"[]", "[]"},
    {"{}", "{}"},
    {" \t\r\n[1 , {\"a\" : [ ] } , \"x\"]\n", "[1,{\"a\":[]},\"x\"]"},
    {"{\"message\":{\"message\":\"getSettings\",\"id\":7}}",
     "{\"message\":{\"id\":7,\"message\":\"getSettings\"}}"},
    {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
    {"{\"b\":1,\"a\":2,\"b\":3,\"a\":4,\"c\":5}", "{\"a\":4,\"b\":3,\"c\":5}"},
    {manyKeys(40, "\"a key longer than a short string "),
     manyKeys(40, "\"a key longer than a short string ", true)},
    {R"(["a string longer than a short string","é€😀 and longer than sixteen bytes"])",
     R"(["a string longer than a short string","é€😀 and longer than sixteen bytes"])"},
    {"\xEF\xBB\xBF[1]", "[1]"},
    {nested(kMaxNestingDepth, "[", "]"), nested(kMaxNestingDepth, "[", "]")},
};

// Both roads: the fast parser, and the hand-written one it falls back to.
TEST(ParseMessage, ConvertsEachKindOfValue) {
    // The unary plus turns the capture-less lambda into a plain function pointer, so it and
    // &parseMessageExactly share one element type in the braced list.
    for (auto parse : {+[](std::string_view t) { return parseMessage(t); }, &parseMessageExactly})
        for (const auto& c : accepted) {
            ParseResult r = parse(c.json);
            ASSERT_FALSE(r.failure) << c.json << ": " << r.failure->describe();
            EXPECT_EQ(objectText(r.value), c.value) << c.json;
        }
}

// Strings are scanned eight bytes at a time: put each kind of byte that ends a plain run at
// every position around those words.
TEST(ParseMessage, StringsWithEscapesAndNonASCIIAnywhere) {
    const std::vector<std::pair<std::string, std::string>> marks = {
        {"\\n", "\n"}, {"\\\"", "\""}, {"é", "é"}, {"\\u0041", "A"}, {"😀", "😀"}};
    // The mark moves from offset 0 to 17 with 17 plain bytes around it, so it starts at every
    // position of two whole 8-byte words and at the start of a third.
    for (std::size_t at = 0; at <= 17; ++at)
        for (const auto& [raw, decoded] : marks) {
            std::string before(at, 'a'), after(17 - at, 'z');
            ParseResult r = parseMessage("\"" + before + raw + after + "\"");
            ASSERT_FALSE(r.failure) << raw << " at " << at;
            EXPECT_EQ(objectText(r.value), "\"" + before + decoded + after + "\"");
        }
}

TEST(ParseMessage, RefusesControlBytesAnywhereInAString) {
    for (std::size_t at = 0; at <= 17; ++at)
        for (char control : {'\x01', '\n', '\x1f'}) {
            std::string text = "\"" + std::string(at, 'a') + control + std::string(17 - at, 'z') + "\"";
            ParseResult r = parseMessage(text);
            ASSERT_TRUE(r.failure) << int(control) << " at " << at;
            // The opening quote is byte 0, so the offset must point at the control byte itself, at
            // + 1.
            EXPECT_EQ(r.failure->offset, at + 1);
        }
}

struct Rejected {
    std::string json;
    Kind kind;
    std::size_t offset;
};

// Offsets name the first byte that cannot continue: "01" fails at 1 and "   " at 3, the end. "[1,}
// \xFF" reports invalidUTF8 at 5 although the syntax breaks at 3, so the encoding of the whole
// input is judged first. Too-deep offsets point at the first opener past the limit.
const std::vector<Rejected> rejected = {
    {"", Kind::invalidJSON, 0},
    {"   ", Kind::invalidJSON, 3},
    {"nul", Kind::invalidJSON, 0},
    {"True", Kind::invalidJSON, 0},
    {"01", Kind::invalidJSON, 1},
    {"-", Kind::invalidJSON, 1},
    {"1.", Kind::invalidJSON, 2},
    {".5", Kind::invalidJSON, 0},
    {"+1", Kind::invalidJSON, 0},
    {"1e", Kind::invalidJSON, 2},
    {"1e+", Kind::invalidJSON, 3},
    {"NaN", Kind::invalidJSON, 0},
    {"1e400", Kind::invalidJSON, 5},
    {"[1,]", Kind::invalidJSON, 3},
    {"[1 2]", Kind::invalidJSON, 3},
    {"[", Kind::invalidJSON, 1},
    {"[1", Kind::invalidJSON, 2},
    {"{\"a\" 1}", Kind::invalidJSON, 5},
    {"{\"a\":1,}", Kind::invalidJSON, 7},
    {"{1:2}", Kind::invalidJSON, 1},
    {"{'a':1}", Kind::invalidJSON, 1},
    {"{\"a\":1]", Kind::invalidJSON, 6},
    {"1 2", Kind::invalidJSON, 2},
    {"\"abc", Kind::invalidJSON, 4},
    {"\"a\nb\"", Kind::invalidJSON, 2},
    {"\"\\x\"", Kind::invalidJSON, 1},
    {"\"\\u12\"", Kind::invalidJSON, 3},
    {"\"\\u12g4\"", Kind::invalidJSON, 3},
    {"\"\\ud800\\u12\"", Kind::invalidJSON, 9}, // a lone half, then a broken escape
    {"\"\\ud800\\", Kind::invalidJSON, 7},
    {"\xEF\xBB\xBF", Kind::invalidJSON, 3},
    {"\"\xC0\x80\"", Kind::invalidUTF8, 1},         // overlong
    {"\"\xED\xA0\x80\"", Kind::invalidUTF8, 1},     // surrogate
    {"\"\xF4\x90\x80\x80\"", Kind::invalidUTF8, 1}, // above U+10FFFF
    {"\"\xF5\x80\x80\x80\"", Kind::invalidUTF8, 1},
    {"\"ab\xE2\x82\"", Kind::invalidUTF8, 3}, // cut short
    {"\"\x80\"", Kind::invalidUTF8, 1},       // stray continuation byte
    {"\x80", Kind::invalidUTF8, 0},
    {"[1, \xFF]", Kind::invalidUTF8, 4},
    {"[1,} \xFF", Kind::invalidUTF8, 5}, // the bad bytes are named before the syntax
    {"\xEF\xBB", Kind::invalidUTF8, 0},
    {nested(kMaxNestingDepth + 1, "[", "]"), Kind::tooDeep, kMaxNestingDepth},
    {nested(kMaxNestingDepth + 1, "{\"a\":", "}"), Kind::tooDeep, kMaxNestingDepth * 5},
};

TEST(ParseMessage, RefusesBadTextAndSaysWhereAndWhy) {
    for (const auto& c : rejected) {
        ParseResult r = parseMessage(c.json);
        ASSERT_TRUE(r.failure) << c.json;
        // A failure must also leave the value null, not a partly built tree.
        EXPECT_EQ(r.value, nullptr);
        EXPECT_EQ(r.failure->kind, c.kind) << c.json << ": " << r.failure->describe();
        EXPECT_EQ(r.failure->offset, c.offset) << c.json << ": " << r.failure->describe();
    }
}

TEST(ParseMessage, DescribesEachFailure) {
    // The format is the reason, then "at byte offset N", then ": detail" for syntax errors. Even
    // at 600 levels the offset is 512, the first opener past the limit.
    EXPECT_EQ(parseMessage("\"\xC0\x80\"").failure->describe(), "not valid UTF-8 at byte offset 1");
    EXPECT_EQ(parseMessage("[1,]").failure->describe(), "not valid JSON at byte offset 3: expected a value");
    EXPECT_EQ(parseMessage(nested(600, "[", "]")).failure->describe(),
              "nested deeper than 512 levels at byte offset 512");
}

TEST(FindInvalidUTF8, FindsTheFirstBadByte) {
    // The expected offset is where the bad sequence starts. In the last case that is 12: 2 ASCII
    // bytes, one valid 4-byte sequence, then the 6 bytes of " then ".
    const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
        {"", std::nullopt},
        {"plain ascii text, longer than a word", std::nullopt},
        {"é€😀\U0010FFFF", std::nullopt},
        {"abcdefgh\xC3", 8},
        {"abcdefghijklmnop\xC3(", 16},
        {"\xF0\x8F\xBF\xBF", 0},
        {"ok\xF4\x8F\xBF\xBF then \xFE", 12},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(findInvalidUTF8(text), expected) << text;
}

} // namespace
