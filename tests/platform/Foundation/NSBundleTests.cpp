/*
 * Tests NSBundle over a temporary Test.app. URLForResource resolves only a plain file directly
 * inside the bundle folder and refuses names or extensions that reach subfolders or climb out.
 * infoDictionary reports why Info.plist yields no dictionary. bundleWithPath accepts only existing
 * folders, and mainBundle defaults to the executable's folder until a host installs one.
 */
#include "Foundation/NSBundle.h"
#include "Foundation/PropertyList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
namespace fs = std::filesystem;

// Serialize a value to XML or binary property-list bytes; the result is dereferenced on the
// assumption that serializing succeeds.
std::string xmlPlist(const id& value) {
    return *PropertyList::serialize(value, PropertyList::Format::xml);
}
std::string binaryPlist(const id& value) {
    return *PropertyList::serialize(value, PropertyList::Format::binary);
}

// <temp>/Test.app, with a secret file beside it that no resource name may reach.
class BundleTest : public testing::Test {
  protected:
    BundleTest() {
        // secret.txt sits beside Test.app and is what the ../ and extension cases try to reach.
        writeFile(folder / "secret.txt", "outside the bundle");
        writeFile(app / "icon.png", "png");
        writeFile(app / "README", "no extension");
        writeFile(app / "sub" / "nested.txt", "in a subfolder");
        fs::create_directories(app / "Assets.bundle");
    }

    TempFolder folder;
    fs::path app = folder / "Test.app";
    // Members are built before the constructor body runs, so bundle exists before any file is
    // written and lookups must see the folder as it is at call time.
    NSBundle bundle{app};
};

struct ResourceCase {
    const char* name;
    const char* extension;
    const char* expectedFile; // null: none
};

TEST_F(BundleTest, URLForResourceFindsOnlyPlainFilesInTheBundleFolder) {
    const ResourceCase cases[] = {
        {"icon", "png", "icon.png"},
        {"README", "", "README"},
        {"missing", "png", nullptr},
        {"icon", "jpg", nullptr},
        {"Assets", "bundle", nullptr},  // a folder, not a file
        {"nested", "txt", nullptr},     // no subfolder search
        {"sub/nested", "txt", nullptr}, // no paths
        {"../secret", "txt", nullptr},  // no way out
        {"..", "", nullptr},
        {"icon", "png/../../secret.txt", nullptr},
        {"", "png", nullptr},
    };
    for (const auto& c : cases) {
        auto url = bundle.URLForResource(c.name, c.extension);
        if (!c.expectedFile) {
            // The streamed message runs only when the expectation fails, that is when url is set,
            // so url->path() is never reached on an empty result.
            EXPECT_FALSE(url) << c.name << "." << c.extension << " -> " << url->path();
            continue;
        }
        ASSERT_TRUE(url) << c.name << "." << c.extension;
        EXPECT_TRUE(url->isFileURL());
        // Paths are compared as strings, so the result must equal app joined with the file name
        // exactly.
        EXPECT_EQ(url->path(), (app / c.expectedFile).string());
    }
}

struct InfoCase {
    const char* what;
    std::optional<std::string> contents; // none: no Info.plist
    std::string expectedError;           // empty: a dictionary comes back
};

TEST_F(BundleTest, InfoDictionaryExplainsWhyItHasNone) {
    fs::path info = app / "Info.plist";
    const InfoCase cases[] = {
        {"missing", std::nullopt, "Info.plist not found at " + info.string()},
        {"not a property list", "CFBundleIdentifier = x;", "Info.plist is not a valid property list"},
        {"empty", "", "Info.plist is not a valid property list"},
        {"an array", xmlPlist(array({str("x")})), "Info.plist's top level is not a dictionary"},
        {"XML dictionary", xmlPlist(dict({{"CFBundleIdentifier", str("org.quillbarrow.app")}})), ""},
        {"binary dictionary", binaryPlist(dict({{"CFBundleIdentifier", str("org.quillbarrow.app")}})), ""},
    };
    for (const auto& c : cases) {
        // Removing Info.plist first does nothing when it is already absent, and leaving it out
        // gives the missing case.
        fs::remove(info);
        if (c.contents) writeFile(info, *c.contents);
        std::string error;
        auto dictionary = bundle.infoDictionary(&error);
        if (c.expectedError.empty()) {
            ASSERT_NE(dictionary, nullptr) << c.what << ": " << error;
            EXPECT_EQ(bundle.bundleIdentifier(), "org.quillbarrow.app") << c.what;
        } else {
            EXPECT_EQ(dictionary, nullptr) << c.what;
            // rfind at position 0 checks that the error starts with the expected text, so details
            // such as the path may follow.
            EXPECT_EQ(error.rfind(c.expectedError, 0), 0u) << c.what << ": " << error;
            EXPECT_EQ(bundle.bundleIdentifier(), "") << c.what;
        }
    }
}

TEST_F(BundleTest, BundleWithPathNeedsAFolder) {
    EXPECT_NE(NSBundle::bundleWithPath(app), nullptr);
    EXPECT_EQ(NSBundle::bundleWithPath(app / "icon.png"), nullptr);
    EXPECT_EQ(NSBundle::bundleWithPath(folder / "Missing.app"), nullptr);
}

TEST(MainBundle, IsTheExecutablesFolderUnlessTheHostSetsOne) {
    // /proc/self/exe links to the running binary, so its parent is the folder the default main
    // bundle must use.
    EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), fs::read_symlink("/proc/self/exe").parent_path());
    auto installed = std::make_shared<NSBundle>("/nowhere/Test.app");
    NSBundle::setMainBundle(installed);
    EXPECT_EQ(NSBundle::mainBundle(), installed);
    // Installing nullptr returns mainBundle to the executable's folder.
    NSBundle::setMainBundle(nullptr);
    EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), fs::read_symlink("/proc/self/exe").parent_path());
}

} // namespace
