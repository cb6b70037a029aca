/*
 * Checks that URL::fromString splits text into scheme, host and path, keeps the original text as
 * absoluteString, and refuses malformed text. It also checks that URL::fileURLWithPath escapes
 * spaces and reserved characters so the URL parses back equal, and that a relative path is made
 * absolute against the current directory.
 */
#include "Foundation/URL.h"

#include <gtest/gtest.h>

namespace {

// The input text followed by its expected scheme, host and path; an empty field means that part is
// absent.
struct Parsed {
    std::string text, scheme, host, path;
};

// The path is percent-decoded (%20 becomes a space), an IPv6 host loses its brackets, and port,
// query and fragment are not part of the path.
TEST(URL, ParsesSchemeHostAndPath) {
    const Parsed cases[] = {
        {"https://quillbarrow.example/support/", "https", "quillbarrow.example", "/support/"},
        {"https://quillbarrow.example", "https", "quillbarrow.example", ""},
        {"https://quillbarrow.example/", "https", "quillbarrow.example", "/"},
        {"http://[::1]:8080/a/b?q=1#top", "http", "::1", "/a/b"},
        {"mailto:help@quillbarrow.example", "mailto", "", "help@quillbarrow.example"},
        {"file:///tmp/My%20Folder/a.txt", "file", "", "/tmp/My Folder/a.txt"},
        {"relative/path", "", "", "relative/path"},
    };
    for (const auto& c : cases) {
        auto url = URL::fromString(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
    }
}

TEST(URL, StringsThatDoNotParseGiveNone) {
    // The NUL case passes its length, 23, so the NUL byte stays in the text; the last case has an
    // invalid escape and unescaped < and >.
    const std::string cases[] = {"ht tp://x",
                                 "",
                                 "http://[bad",
                                 "https://quill barrow.example/",
                                 " https://quillbarrow.example",
                                 std::string("https://a.example\0/evil", 23),
                                 "https://a.example/%zz?<>"};
    for (const auto& text : cases)
        EXPECT_FALSE(URL::fromString(text)) << text;
}

TEST(URL, FileURLOfAPathWithSpacesAndReservedCharactersRoundTrips) {
    const std::filesystem::path paths[] = {"/tmp/My Folder/read me.txt", "/tmp/odd #1?/100%.plist",
                                           "/tmp/Grüße/ünïcödé.strings"};
    for (const auto& path : paths) {
        URL url = URL::fileURLWithPath(path);
        EXPECT_TRUE(url.isFileURL());
        EXPECT_EQ(url.path(), path.string());
        // No raw space, # or ? may remain, or reparsing would split the path at a query or
        // fragment.
        EXPECT_EQ(url.absoluteString().find_first_of(" #?"), std::string::npos) << url.absoluteString();
        auto reparsed = URL::fromString(url.absoluteString());
        ASSERT_TRUE(reparsed) << url.absoluteString();
        EXPECT_EQ(*reparsed, url) << url.absoluteString();
    }
}

TEST(URL, FileURLOfARelativePathIsAbsolute) {
    URL url = URL::fileURLWithPath("resources/icon.png");
    // The relative path is resolved against the current directory as it is when fileURLWithPath is
    // called.
    EXPECT_EQ(url.path(), (std::filesystem::current_path() / "resources/icon.png").string());
    EXPECT_EQ(url.absoluteString().rfind("file:///", 0), 0u);
}

} // namespace
