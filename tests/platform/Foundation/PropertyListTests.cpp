/*
 * Checks PropertyList::serialize and PropertyList::parse in both the binary and the XML format.
 * Values must come back with their types, binary dates keep every bit while XML dates keep whole
 * seconds, and nesting is capped at maxDepth. Values outside the property list model, and
 * malformed or hostile input, must be refused with a non-empty reason that starts with the
 * format's prefix. Hand-built binary lists come from binarylist::List, whose objects are referred
 * to by their index and whose top field picks the root. Every comparison goes through describe, so
 * a type change or a one-bit change fails the test.
 */
#include "BinaryListBuilder.h"
#include "Foundation/PropertyList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using namespace testsupport;
using PropertyList::Format;
using PropertyList::maxDepth;

// A named case; the name is printed when the case fails.
struct RoundTrip {
    const char* name;
    id value;
};

// Distinct texts, so 300 of them give more than 255 objects and references no longer fit in one
// byte.
std::vector<id> manyTexts(int count) {
    std::vector<id> items;
    for (int i = 0; i < count; ++i)
        items.push_back(str("item " + std::to_string(i)));
    return items;
}

// Keys are numbered, so each count gives that many distinct entries.
NSDictionary::Storage manyKeys(int count) {
    NSDictionary::Storage entries;
    for (int i = 0; i < count; ++i)
        entries.emplace("key " + std::to_string(i), num(i));
    return entries;
}

class PropertyListRoundTrip : public testing::TestWithParam<Format> {};

// Booleans sit next to 1 and 0 so a Boolean read back as an integer shows as i:1 instead of
// b:true. Integers straddle byte-width edges (255 and 256, 2^32). Reals include the smallest
// subnormal, 5e-324, and NaN, which compares equal only because describe turns it into text. Dates
// are whole seconds here because XML keeps no more.
TEST_P(PropertyListRoundTrip, ValuesComeBackWithTheirTypes) {
    constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
    constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    const RoundTrip cases[] = {
        {"nested", dict({{"name", str("Quillbarrow")},
                         {"flags", array({boolean(true), boolean(false)})},
                         {"inner", dict({{"list", array({num(1), array({str("deep")}), dict({})})}})}})},
        {"Booleans stay Booleans", array({boolean(true), boolean(false), num(1), num(0)})},
        {"negative integers", array({num(-1), num(-5), num(int64Min)})},
        {"large integers",
         array({num(int64Max), num(std::int64_t{1} << 40), num(4294967296), num(255), num(256)})},
        {"unsigned above INT64_MAX", array({unsignedNum(std::uint64_t{1} << 63), unsignedNum(UINT64_MAX)})},
        {"reals", array({real(0.1), real(-2.5e300), real(0.0), real(1e-300), real(5e-324), real(1.0 / 3)})},
        {"special reals", array({real(-0.0), real(infinity), real(-infinity), real(std::nan(""))})},
        {"dates to the second",
         array({date(0), date(599529600), date(-6'000'000'000), date(9e10), date(-1)})},
        {"data", array({blob(""), blob("a"), blob("ab"), blob(std::string("\0\x01\xff", 3)),
                        blob(std::string(300, '\xAB'))})},
        {"empty string and containers", dict({{"", str("")}, {"a", array({})}, {"d", dict({})}})},
        {"text beyond ASCII",
         dict({{"Grüße", str("ünïcödé ✓ 𝄞")}, {"long", str(std::string(40, 'x') + "é")}})},
        {"XML-special text", array({str("<key>&amp;</key>"), str("  spaced  "), str(" "), str("]]>")})},
        {"line ends and controls", array({str("a\r\nb\rc\n"), str("tab\there"), str("bell\x07")})},
        {"lengths past the marker's 4 bits",
         dict({{"items", array(manyTexts(20))}, {"map", dict(manyKeys(20))}})},
        {"more objects than one-byte references reach", array(manyTexts(300))},
    };
    // The value is serialized and parsed back in the same format; one error string serves both
    // steps, so the message shows whichever step failed.
    for (const auto& c : cases) {
        std::string error;
        auto bytes = PropertyList::serialize(c.value, GetParam(), &error);
        ASSERT_TRUE(bytes) << c.name << ": " << error;
        id back = PropertyList::parse(*bytes, &error);
        EXPECT_EQ(describe(back), describe(c.value)) << c.name << ": " << error;
    }
}

std::string formatName(const testing::TestParamInfo<Format>& format) {
    return format.param == Format::binary ? "binary" : "xml";
}

INSTANTIATE_TEST_SUITE_P(Formats, PropertyListRoundTrip, testing::Values(Format::binary, Format::xml),
                         formatName);

TEST(PropertyList, BinaryKeepsEveryBitOfADate) {
    // nextafter(1.0, 2.0) is 1 + 2^-52, so a date that lost its last mantissa bit would show in
    // describe's %a output.
    for (double seconds : {0.1, -0.5, 1e-9, 123456789.123456789, -1e12, 1e300, std::nextafter(1.0, 2.0)}) {
        auto bytes = PropertyList::serialize(array({date(seconds)}), Format::binary);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(describe(PropertyList::parse(*bytes)), describe(array({date(seconds)}))) << seconds;
    }
}

TEST(PropertyList, XMLWritesDatesToTheSecondAndRefusesOnesNoCalendarHolds) {
    // Fractions are dropped toward the earlier second: 0.9 becomes 2001-01-01T00:00:00Z, and -0.5
    // becomes 2000-12-31T23:59:59Z rather than 00:00:00.
    auto xml = PropertyList::serialize(array({date(0.9), date(-0.5)}), Format::xml);
    ASSERT_TRUE(xml);
    EXPECT_NE(xml->find("<date>2001-01-01T00:00:00Z</date>"), std::string::npos) << *xml;
    EXPECT_NE(xml->find("<date>2000-12-31T23:59:59Z</date>"), std::string::npos) << *xml;
    std::string error;
    // 1e300 seconds lies beyond any year a calendar date can hold, so serializing it as XML fails
    // with a reason.
    EXPECT_FALSE(PropertyList::serialize(date(1e300), Format::xml, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PropertyList, ValuesAPropertyListCannotHoldAreRefusedWithAReason) {
    const RoundTrip cases[] = {
        {"NSNull", NSNull::null()},
        {"NSNull inside an array", array({str("ok"), NSNull::null()})},
        {"nil inside a dictionary", dict({{"k", nullptr}})},
        {"string with NUL", str(std::string("a\0b", 3))},
        {"string with invalid UTF-8", str("caf\xE9")},
        {"key with invalid UTF-8", dict({{"\xC3", str("v")}})},
        {"string cut inside a character", str("\xE2\x9C")},
    };
    // Every case must be refused in both formats, not only in one.
    for (const auto& c : cases) {
        for (auto format : {Format::binary, Format::xml}) {
            std::string error;
            EXPECT_FALSE(PropertyList::serialize(c.value, format, &error)) << c.name;
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

TEST(PropertyList, BytesThatAreNotAPropertyListGiveNullWithAReason) {
    auto valid = PropertyList::serialize(dict({{"k", str("v")}}), Format::binary);
    ASSERT_TRUE(valid);
    // The cases are empty input, plain text, the binary magic followed by junk, a valid binary
    // list cut in half, and XML whose elements are never closed.
    const std::string cases[] = {"", "hello", "bplist00garbage", valid->substr(0, valid->size() / 2),
                                 "<plist><dict><key>k</key><string>v</string>"};
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_EQ(PropertyList::parse(bytes, &error), nullptr) << bytes;
        EXPECT_FALSE(error.empty()) << bytes;
    }
}

TEST(PropertyList, ReadsNegativeIntegersWrittenAsXMLText) {
    // The second integer is INT64_MIN, written as text, and must come back signed and exact.
    id value = PropertyList::parse("<plist version=\"1.0\"><array><integer>-5</integer>"
                                   "<integer>-9223372036854775808</integer><true/></array></plist>");
    EXPECT_EQ(describe(value), "[i:-5,i:-9223372036854775808,b:true]");
}

// Arrays nested `levels` deep, the innermost holding `true` (one level more).
id nestedValue(std::size_t levels) {
    id value = boolean(true);
    for (std::size_t i = 0; i < levels; ++i)
        value = array({value});
    return value;
}

// Wraps <true/> in `levels` arrays, so the value is levels + 1 deep, the same as
// nestedValue(levels).
std::string nestedXML(std::size_t levels) {
    std::string out = "<plist version=\"1.0\">";
    for (std::size_t i = 0; i < levels; ++i)
        out += "<array>";
    out += "<true/>";
    for (std::size_t i = 0; i < levels; ++i)
        out += "</array>";
    return out + "</plist>";
}

TEST(PropertyList, NestingIsReadAndWrittenUpToTheLimitAndRefusedPastIt) {
    // The expected messages name 512 levels as the limit.
    const std::size_t arrays = maxDepth - 1; // with the innermost value: exactly the limit
    const std::string atLimit[] = {nestedXML(arrays), binarylist::nestedArrays(arrays).bytes()};
    const std::string pastLimit[] = {nestedXML(arrays + 1), binarylist::nestedArrays(arrays + 1).bytes()};
    for (const auto& bytes : atLimit) {
        std::string error;
        EXPECT_NE(PropertyList::parse(bytes, &error), nullptr) << error;
    }
    for (const auto& bytes : pastLimit) {
        std::string error;
        EXPECT_EQ(PropertyList::parse(bytes, &error), nullptr);
        EXPECT_NE(error.find("deeper than 512 levels"), std::string::npos) << error;
    }
    for (auto format : {Format::binary, Format::xml}) {
        std::string error;
        // Writing is held to the same limit as reading: maxDepth - 1 arrays pass, one more is
        // refused.
        EXPECT_TRUE(PropertyList::serialize(nestedValue(arrays), format, &error)) << error;
        EXPECT_FALSE(PropertyList::serialize(nestedValue(arrays + 1), format, &error));
        EXPECT_NE(error.find("deeper than 512 levels"), std::string::npos) << error;
    }
}

// A value of full height that is also referenced from deeper down: the deeper
// place counts, even though the value was already read from the shallow one.
TEST(PropertyList, SharedObjectIsMeasuredWhereverItStands) {
    binarylist::List list;
    const std::size_t chain = maxDepth - 2, detour = 5;
    // 0: top [1, chain + 2]; 1..chain: each holds the next; chain + 1: true; then the detour to 1.
    list.objects.push_back(binarylist::arrayObject({1, chain + 2}, list.refSize));
    for (std::size_t i = 1; i <= chain; ++i)
        list.objects.push_back(binarylist::arrayObject({i + 1}, list.refSize));
    // Marker byte 0x09 is true in the binary format.
    list.objects.push_back(std::string(1, '\x09'));
    for (std::size_t i = 0; i < detour; ++i)
        list.objects.push_back(
            binarylist::arrayObject({i + 1 < detour ? chain + 3 + i : std::uint64_t{1}}, list.refSize));
    std::string error;
    EXPECT_EQ(PropertyList::parse(list.bytes(), &error), nullptr);
    EXPECT_NE(error.find("deeper than"), std::string::npos) << error;

    // The detour objects stay in the table but can no longer be reached, so only the maxDepth-deep
    // path counts.
    list.objects[0] = binarylist::arrayObject({1}, list.refSize); // without the detour it fits
    EXPECT_NE(PropertyList::parse(list.bytes(), &error), nullptr) << error;
}

// Each level holds the one below twice: 2^60 paths, 61 objects. Read and written
// once per object, it stays small; written out as a tree in XML it is refused.
TEST(PropertyList, ObjectsSharedManyTimesAreReadOnce) {
    // Object i holds object i + 1 twice, and object 60 is the leaf, so expanding the tree would
    // visit 2^60 leaves.
    binarylist::List list;
    const std::size_t levels = 60;
    for (std::size_t i = 0; i < levels; ++i)
        list.objects.push_back(binarylist::arrayObject({i + 1, i + 1}, list.refSize));
    list.objects.push_back(binarylist::asciiObject("leaf"));
    std::string error;
    id value = PropertyList::parse(list.bytes(), &error);
    ASSERT_NE(value, nullptr) << error;
    auto binary = PropertyList::serialize(value, Format::binary, &error);
    ASSERT_TRUE(binary) << error;
    // A size under 2000 bytes shows that each shared object was written once and not expanded.
    EXPECT_LT(binary->size(), 2000u);
    // XML has no references, so it would have to repeat the tree; it is refused as too large
    // instead.
    EXPECT_FALSE(PropertyList::serialize(value, Format::xml, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// A binary or XML input that must be refused, plus a part of the reason that must appear in the
// error.
struct Hostile {
    const char* name;
    std::string bytes;
    std::string reason; // a part of the reason given
};

std::vector<Hostile> hostileBinaryLists() {
    using namespace binarylist;
    auto list = [](std::vector<std::string> objects, std::uint64_t top = 0) {
        List l;
        l.objects = std::move(objects);
        l.top = top;
        return l;
    };
    // The same list, [true], as the base for the byte edits below; each edit breaks one thing.
    std::string valid = list({arrayObject({1}, 4), "\x09"}).bytes();
    List wideRefs = list({arrayObject({1}, 4), "\x09"});
    wideRefs.refSize = 3;
    List cycle = list({arrayObject({1}, 4), arrayObject({0}, 4)});
    // 0xAF is an array whose count follows; 0x13 is an 8-byte integer, and here it gives a count
    // near INT64_MAX, far past the bytes present.
    std::string hugeCount = "\xAF\x13" + std::string("\x7f\xff\xff\xff\xff\xff\xff\xff", 8);
    std::string offsetOutside = valid;
    offsetOutside[valid.size() - 32 - 16 + 7] = '\x7f'; // the first offset points past the objects
    std::string topOutside = valid;
    // The last 32 bytes are the trailer, and its top-object field ends 9 bytes from the end;
    // setting its low byte to 5 names object 5 in a two-object list.
    topOutside[valid.size() - 9] = '\x05';
    return {
        {"truncated", valid.substr(0, valid.size() - 5), "bad sizes in the trailer"},
        {"header only", "bplist00", "too short"},
        {"other version", "bplist01" + valid.substr(8), "not version 00"},
        {"deep", nestedArrays(100'000).bytes(), "deeper than 512 levels"},
        {"an array holding itself", list({arrayObject({0}, 4)}).bytes(), "contains itself"},
        {"a cycle through two arrays", cycle.bytes(), "contains itself"},
        {"reference past the table", list({arrayObject({7}, 4)}).bytes(), "reference out of range"},
        {"length past the end", list({hugeCount}).bytes(), "runs past its area"},
        {"offset past the objects", offsetOutside, "offset out of bounds"},
        {"top object past the table", topOutside, "top object out of range"},
        {"reference size 3", wideRefs.bytes(), "bad sizes"},
        {"key that is not a string", list({dictionaryObject({1}, {1}, 4), "\x09"}).bytes(),
         "key is not a string"},
        {"UID", list({std::string("\x80\x01", 2)}).bytes(), "UID"},
        {"set", list({std::string("\xC1\x00\x00\x00\x00", 5)}).bytes(), "a set"},
        {"null object", list({std::string(1, '\0')}).bytes(), "null"},
        {"unknown marker", list({"\x70"}).bytes(), "unknown object type"},
        {"integer of 32 bytes", list({"\x15" + std::string(32, '\1')}).bytes(), "bad integer size"},
        {"128-bit integer out of range", list({"\x14" + std::string(16, '\x01')}).bytes(),
         "integer out of range"},
        {"ASCII string with a high byte", list({"\x52\x41\xE9"}).bytes(), "non-ASCII"},
        {"ASCII string with NUL", list({std::string("\x52\x41\x00", 3)}).bytes(), "NUL"},
        {"unpaired surrogate", list({std::string("\x61\xD8\x00", 3)}).bytes(), "unpaired surrogate"},
        {"date of 4 bytes", list({std::string("\x32\x00\x00\x00\x00", 5)}).bytes(), "bad date size"},
    };
}

TEST(PropertyList, HostileBinaryListsAreRefusedWithAReason) {
    for (const auto& c : hostileBinaryLists()) {
        std::string error;
        EXPECT_EQ(PropertyList::parse(c.bytes, &error), nullptr) << c.name;
        // rfind with start 0 only matches at position 0, so this checks that the error begins with
        // the prefix.
        EXPECT_EQ(error.rfind("binary property list: ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(PropertyList, HostileXMLIsRefusedWithAReason) {
    // Wraps a body in a plist element, so each case breaks only what it is meant to break.
    auto plist = [](const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; };
    // The integer edges are 2^64, one past UINT64_MAX, and INT64_MIN - 1. The NUL case passes its
    // length, 20, so the NUL byte stays in the string.
    const Hostile cases[] = {
        {"deep", nestedXML(100'000), "deeper than 512 levels"},
        {"deep dictionaries",
         plist(repeat("<dict><key>k</key>", 50'000) + "<true/>" + repeat("</dict>", 50'000)),
         "deeper than 512 levels"},
        {"not closed", plist("<dict><key>k</key>"), "not valid XML"},
        {"no plist element", "<dict/>", "no plist element"},
        {"two values", plist("<true/><false/>"), "more than one value"},
        {"no value", plist(""), "holds no value"},
        {"unknown element", plist("<array><blob/></array>"), "unknown element <blob>"},
        {"key without a value", plist("<dict><key>k</key></dict>"), "key without a value"},
        {"value without a key", plist("<dict><string>v</string></dict>"), "value without a key"},
        {"text between elements", plist("<array>loose<true/></array>"), "text between elements"},
        {"element inside a string", plist("<string>a<b/>c</string>"), "element inside <string>"},
        {"integer with letters", plist("<integer>12abc</integer>"), "bad integer"},
        {"integer past 64 bits", plist("<integer>18446744073709551616</integer>"), "bad integer"},
        {"negative integer past 64 bits", plist("<integer>-9223372036854775809</integer>"),
         "integer out of range"},
        {"real with letters", plist("<real>1.5x</real>"), "bad real"},
        {"date without a zone", plist("<date>2020-01-01T00:00:00</date>"), "bad date"},
        {"the 30th of February", plist("<date>2021-02-30T00:00:00Z</date>"), "bad date"},
        {"bad base64", plist("<data>AA*B</data>"), "bad base64"},
        {"base64 cut short", plist("<data>A</data>"), "bad base64"},
        {"NUL byte", plist(std::string("<string>a\0b</string>", 20)), "NUL byte"},
        {"invalid UTF-8", plist("<string>caf\xE9</string>"), "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(PropertyList::parse(c.bytes, &error), nullptr) << c.name;
        EXPECT_EQ(error.rfind("XML property list: ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(PropertyList, ReadsXMLAsOtherWritersWriteIt) {
    // Whitespace around an integer is ignored but kept inside a string; whitespace inside <data>
    // is skipped; hex integers and a signed exponent in reals are accepted, as are the XML
    // declaration, the DOCTYPE, comments, CDATA and character references.
    id value = PropertyList::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<!-- a comment -->
<plist version="1.0">
<dict>
	<key>negative</key>	<integer>-5</integer>
	<key>min</key><integer> -9223372036854775808 </integer>
	<key>hex</key><integer>0x1F</integer>
	<key>unsigned</key><integer>18446744073709551615</integer>
	<key>real</key><real>+2.5E3</real>
	<key>infinite</key><real>-Infinity</real>
	<key>when</key><date>2020-01-01T00:00:00Z</date>
	<key>before 1970</key><date>1800-03-01T12:00:00Z</date>
	<key>blob</key><data>
	AAEC
	/w==
	</data>
	<key>cdata</key><string><![CDATA[<b>&]]></string>
	<key>escaped</key><string>&lt;&amp;&#x263A;</string>
	<key>blank</key><string>  </string>
	<key>empty</key><string/>
</dict>
</plist>)");
    EXPECT_EQ(describe(value), describe(dict({
                                   {"negative", num(-5)},
                                   {"min", num(std::numeric_limits<std::int64_t>::min())},
                                   {"hex", num(31)},
                                   {"unsigned", unsignedNum(UINT64_MAX)},
                                   {"real", real(2500)},
                                   {"infinite", real(-std::numeric_limits<double>::infinity())},
                                   {"when", date(599529600)},
                                   {"before 1970", date(-6337828800)},
                                   {"blob", blob(std::string("\x00\x01\x02\xff", 4))},
                                   {"cdata", str("<b>&")},
                                   {"escaped", str("<&☺")},
                                   {"blank", str("  ")},
                                   {"empty", str("")},
                               })));
}

} // namespace
