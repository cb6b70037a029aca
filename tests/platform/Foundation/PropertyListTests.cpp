#include "Foundation/PropertyList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using namespace testsupport;
using PropertyList::Format;

struct RoundTrip {
    const char* name;
    id value;
};

class PropertyListRoundTrip : public testing::TestWithParam<Format> {};

TEST_P(PropertyListRoundTrip, ValuesComeBackWithTheirTypes) {
    constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
    constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();
    const RoundTrip cases[] = {
        {"nested", dict({{"name", str("Quillbarrow")},
                         {"flags", array({boolean(true), boolean(false)})},
                         {"inner", dict({{"list", array({num(1), array({str("deep")}), dict({})})}})}})},
        {"Booleans stay Booleans", array({boolean(true), boolean(false), num(1), num(0)})},
        {"negative integers", array({num(-1), num(-5), num(int64Min)})},
        {"large integers", array({num(int64Max), num(std::int64_t{1} << 40), num(4294967296)})},
        {"reals", array({real(0.1), real(-2.5e300), real(0.0), real(1e-300)})},
        {"empty string and containers", dict({{"", str("")}, {"a", array({})}, {"d", dict({})}})},
        {"text beyond ASCII", dict({{"Grüße", str("ünïcödé ✓ 𝄞")}})},
        {"XML-special text", array({str("<key>&amp;</key>"), str("  spaced  ")})},
    };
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
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PropertyList::serialize(c.value, Format::binary, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(PropertyList, BytesThatAreNotAPropertyListGiveNullWithAReason) {
    auto valid = PropertyList::serialize(dict({{"k", str("v")}}), Format::binary);
    ASSERT_TRUE(valid);
    const std::string cases[] = {"", "hello", "bplist00garbage", valid->substr(0, valid->size() / 2),
                                 "<plist><dict><key>k</key><string>v</string>"};
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_EQ(PropertyList::parse(bytes, &error), nullptr) << bytes;
        EXPECT_FALSE(error.empty()) << bytes;
    }
}

TEST(PropertyList, ReadsNegativeIntegersWrittenAsXMLText) {
    id value = PropertyList::parse("<plist version=\"1.0\"><array><integer>-5</integer>"
                                   "<integer>-9223372036854775808</integer><true/></array></plist>");
    EXPECT_EQ(describe(value), "[i:-5,i:-9223372036854775808,b:true]");
}

TEST(PropertyList, DatesAndDataAreLeftOutWhenRead) {
    id value = PropertyList::parse(
        "<plist version=\"1.0\"><dict><key>when</key><date>2020-01-01T00:00:00Z</date>"
        "<key>blob</key><data>AAEC</data><key>name</key><string>x</string></dict></plist>");
    EXPECT_EQ(describe(value), "{name=s:\"x\"}");
}

} // namespace
