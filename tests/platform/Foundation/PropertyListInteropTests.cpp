// Lists exchanged with libplist, a reader and writer written apart from ours:
// what it writes we read, and what we write it reads back the same.
#include "Foundation/PropertyList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <plist/plist.h>

namespace {

using namespace testsupport;
using PropertyList::Format;

// Lets unique_ptr free a libplist node tree with plist_free, so the tree is released on every exit
// path, including the early return of a failed ASSERT.
struct NodeDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Serializes with libplist's own writer rather than ours: binary goes through plist_to_bin, any
// other format through plist_to_xml.
std::string bytesOf(plist_t node, Format format) {
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == Format::binary)
        plist_to_bin(node, &bytes, &length);
    else
        plist_to_xml(node, &bytes, &length);
    // The length is passed explicitly so NUL bytes inside binary output are kept; a null buffer
    // gives an empty string. The buffer is freed only after it has been copied.
    std::string out(bytes ? bytes : "", length);
    std::free(bytes);
    return out;
}

// The same content built by libplist and as our values.
struct Pair {
    Node node;
    id value;
};

// Builds the same dictionary twice, once as a libplist tree and once as our values, so either side
// can be checked against the other.
Pair sample() {
    Node top(plist_new_dict());
    // The name is longer than a 4-bit length holds, and it mixes 2-, 3- and 4-byte UTF-8
    // characters.
    plist_dict_set_item(top.get(), "name", plist_new_string("Grüße ✓ 𝄞, long enough for a length byte"));
    plist_dict_set_item(top.get(), "flag", plist_new_bool(1));
    plist_dict_set_item(top.get(), "small", plist_new_uint(200));
    plist_dict_set_item(top.get(), "large", plist_new_uint(std::uint64_t{1} << 40));
    // libplist takes only unsigned values here, so -42 goes in as its two's-complement bit pattern
    // 18446744073709551574; our side must read it back as the signed num(-42).
    plist_dict_set_item(top.get(), "negative", plist_new_uint(static_cast<std::uint64_t>(-42)));
    plist_dict_set_item(top.get(), "ratio", plist_new_real(-0.1));
    plist_dict_set_item(top.get(), "when", plist_new_date(599529600, 0));
    plist_dict_set_item(top.get(), "before", plist_new_date(-86400, 0));
    plist_dict_set_item(top.get(), "blob", plist_new_data("\0\1\2\377", 4));
    plist_t list = plist_new_array();
    // Twenty integers plus an empty dictionary make 21 entries, more than a 4-bit count holds.
    for (int i = 0; i < 20; ++i)
        plist_array_append_item(list, plist_new_uint(static_cast<std::uint64_t>(i)));
    plist_array_append_item(list, plist_new_dict());
    plist_dict_set_item(top.get(), "list", list);

    std::vector<id> items;
    for (int i = 0; i < 20; ++i)
        items.push_back(num(i));
    items.push_back(dict({}));
    id value = dict({{"name", str("Grüße ✓ 𝄞, long enough for a length byte")},
                     {"flag", boolean(true)},
                     {"small", num(200)},
                     {"large", num(std::int64_t{1} << 40)},
                     {"negative", num(-42)},
                     {"ratio", real(-0.1)},
                     {"when", date(599529600)},
                     {"before", date(-86400)},
                     {"blob", blob(std::string("\0\1\2\377", 4))},
                     {"list", array(std::move(items))}});
    return {std::move(top), value};
}

class Interop : public testing::TestWithParam<Format> {};

TEST_P(Interop, WhatLibplistWritesIsRead) {
    auto [node, value] = sample();
    std::string error;
    id read = PropertyList::parse(bytesOf(node.get(), GetParam()), &error);
    EXPECT_EQ(describe(read), describe(value)) << error;
}

TEST_P(Interop, WhatWeWriteLibplistReadsTheSame) {
    const id values[] = {
        sample().value,
        // libplist keeps these exactly too: a date's every bit, an integer above INT64_MAX.
        array({date(0.123456789), date(-1e10), unsignedNum(UINT64_MAX), unsignedNum(std::uint64_t{1} << 63)}),
    };
    for (const auto& value : values) {
        // The second value is the only top-level array; its dates have fractions that XML would
        // round away, so it is skipped for XML.
        if (GetParam() == Format::xml && objc_cast<NSArray>(value)) continue; // XML dates hold whole seconds
        auto ours = PropertyList::serialize(value, GetParam());
        ASSERT_TRUE(ours);
        plist_t raw = nullptr;
        // plist_from_memory detects the format itself; if it cannot read the bytes, raw stays null
        // and the ASSERT below stops the test.
        plist_from_memory(ours->data(), static_cast<uint32_t>(ours->size()), &raw);
        Node theirs(raw);
        ASSERT_TRUE(theirs) << *ours;
        // Back through libplist's binary writer: it writes what it read.
        std::string error;
        // The result is re-encoded as binary whatever the parameter is, because binary keeps a
        // date's bits and large unsigned values exactly.
        EXPECT_EQ(describe(PropertyList::parse(bytesOf(theirs.get(), Format::binary), &error)),
                  describe(value))
            << error;
    }
}

// The name generator suffixes each test with binary or xml.
INSTANTIATE_TEST_SUITE_P(Formats, Interop, testing::Values(Format::binary, Format::xml),
                         [](const testing::TestParamInfo<Format>& format) {
                             return format.param == Format::binary ? "binary" : "xml";
                         });

} // namespace
