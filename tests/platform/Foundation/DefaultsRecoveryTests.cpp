/*
 * Tests how NSUserDefaults recovers from bad stores and failed writes. An unreadable file is
 * renamed aside with one warning and the store starts empty. A missing file is silent. A write
 * blocked by the file system keeps the value in memory, still notifies observers, warns once and
 * leaves no temporary file. RecoveryTest installs a SimulatedClock frozen at frozenNow before each
 * test and removes it after, so set-aside names carry a known second.
 */
#include "Foundation/Clock.h"
#include "Foundation/NSUserDefaults.h"
#include "Foundation/PropertyList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

using namespace testsupport;
namespace fs = std::filesystem;

// The half second shows that set-aside names use whole seconds, as the expected
// .unreadable-1700000000 suffix below requires.
constexpr double frozenNow = 1700000000.5;

// Names of set-aside files carry the time: freeze it for the test.
class RecoveryTest : public testing::Test {
  protected:
    // Resetting to nullptr in TearDown keeps the frozen clock from leaking into later tests in the
    // same process.
    void SetUp() override { Clock::setCurrent(std::make_shared<SimulatedClock>(frozenNow)); }
    void TearDown() override { Clock::setCurrent(nullptr); }

    TempFolder home;
    fs::path file = NSUserDefaults::preferencesFile(home.path(), "org.quillbarrow.app");
};

// Splits captured stderr into lines without an empty tail: "a\nb\n" gives {"a","b"} and "" gives
// none, so size() counts warning lines; empty lines in the middle are kept.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
    }
    return out;
}

struct Unreadable {
    const char* what;
    std::string bytes;
};

TEST_F(RecoveryTest, UnreadableStoreIsMovedAsideWithOneWarningAndStartsEmpty) {
    // A real binary store cut ten bytes short tests truncation; the XML array and the binary
    // string are valid property lists whose top level is not a dictionary.
    auto binary = *PropertyList::serialize(dict({{"showTips", boolean(true)}}), PropertyList::Format::binary);
    const Unreadable cases[] = {
        {"not a property list", "showTips = YES;"},
        {"empty file", ""},
        {"cut short", binary.substr(0, binary.size() - 10)},
        {"array at the top", *PropertyList::serialize(array({boolean(true)}), PropertyList::Format::xml)},
        {"string at the top", *PropertyList::serialize(str("x"), PropertyList::Format::binary)},
    };
    for (const auto& c : cases) {
        // Each case starts with the folder removed, so the previous case's set-aside file is gone
        // and the expected name needs no -1 suffix.
        fs::remove_all(file.parent_path());
        writeFile(file, c.bytes);
        testing::internal::CaptureStderr();
        NSUserDefaults defaults(file);
        auto warning = lines(testing::internal::GetCapturedStderr());

        fs::path aside = file.string() + ".unreadable-1700000000";
        EXPECT_EQ(defaults.objectForKey("showTips"), nullptr) << c.what;
        EXPECT_FALSE(fs::exists(file)) << c.what;
        EXPECT_EQ(readFile(aside), c.bytes) << c.what;
        ASSERT_EQ(warning.size(), 1u) << c.what;
        EXPECT_NE(warning[0].find(file.string()), std::string::npos) << warning[0];
        EXPECT_NE(warning[0].find(aside.string()), std::string::npos) << warning[0];

        // After recovery a write creates a fresh store at the original path; the set-aside copy
        // must stay byte for byte the same.
        defaults.setBool(false, "showTips");
        EXPECT_EQ(describe(NSUserDefaults(file).objectForKey("showTips")), "b:false") << c.what;
        EXPECT_EQ(readFile(aside), c.bytes) << c.what << ": the set-aside copy is never written over";
    }
}

TEST_F(RecoveryTest, SecondUnreadableStoreInTheSameSecondGetsItsOwnName) {
    // Each open moves the broken file aside, so the next writeFile recreates the original path;
    // with the clock frozen all three fall in the same second, giving the plain name, then -1,
    // then -2.
    for (const char* bytes : {"first broken", "second broken", "third broken"}) {
        writeFile(file, bytes);
        testing::internal::CaptureStderr();
        NSUserDefaults defaults(file);
        // The warnings are discarded; only the set-aside names matter here.
        testing::internal::GetCapturedStderr();
    }
    std::string base = file.string() + ".unreadable-1700000000";
    EXPECT_EQ(readFile(base), "first broken");
    EXPECT_EQ(readFile(base + "-1"), "second broken");
    EXPECT_EQ(readFile(base + "-2"), "third broken");
}

TEST_F(RecoveryTest, MissingStoreStartsEmptySilently) {
    testing::internal::CaptureStderr();
    NSUserDefaults defaults(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A missing file counts as success, so lastWriteSucceeded is true before any write.
    EXPECT_TRUE(defaults.lastWriteSucceeded());
    EXPECT_FALSE(fs::exists(file.parent_path())) << "nothing is written until something changes";
}

TEST_F(RecoveryTest, WriteThatCannotBeMadeKeepsTheValueInMemoryAndSaysSo) {
    struct Case {
        const char* what;
        fs::path store;
        std::function<void(const fs::path&)> block; // run after the store is opened
    };
    // Every obstacle is made after the store is opened, so the constructor sees a plain missing
    // file and only the write inside setInteger meets the block.
    std::vector<Case> cases = {
        {"a file where its folder should be", home / "blocked" / "Library/Preferences/x.plist",
         [this](const fs::path&) { writeFile(home / "blocked", "in the way"); }},
        {"a folder where the file should be", home / "Library/Preferences/y.plist",
         [](const fs::path& store) { fs::create_directories(store / "child"); }},
    };
    if (::geteuid() != 0) // permissions do not stop root
        cases.push_back({"a read-only folder", home / "readonly" / "z.plist", [](const fs::path& store) {
                             fs::create_directories(store.parent_path());
                             // Read and execute without write lets the folder be listed but not
                             // have files created in it, so no temporary file can be made there.
                             fs::permissions(store.parent_path(),
                                             fs::perms::owner_read | fs::perms::owner_exec);
                         }});
    for (const auto& c : cases) {
        NSUserDefaults defaults(c.store);
        c.block(c.store);
        std::vector<std::string> heard;
        // The observer is added after the block, so it only hears the failing write.
        defaults.addObserver([&](const std::string& key) { heard.push_back(key); });
        testing::internal::CaptureStderr();
        defaults.setInteger(5, "count");
        auto warning = lines(testing::internal::GetCapturedStderr());

        // The value is kept in memory and observers are told even though nothing reached disk, and
        // exactly one warning line explains why.
        EXPECT_FALSE(defaults.lastWriteSucceeded()) << c.what;
        EXPECT_EQ(describe(defaults.objectForKey("count")), "i:5") << c.what;
        EXPECT_EQ(heard, std::vector<std::string>{"count"}) << c.what;
        EXPECT_EQ(warning.size(), 1u) << c.what;
        // The folder check is skipped in the first case, where the parent path runs through a
        // regular file; the store's own name is allowed to remain, as in the case where it is a
        // folder.
        if (fs::is_directory(c.store.parent_path())) {
            auto left = entries(c.store.parent_path());
            std::erase(left, c.store.filename());
            EXPECT_EQ(left, std::vector<std::string>{}) << c.what << ": no temporary file is left behind";
        }
    }
}

TEST_F(RecoveryTest, LaterWriteSucceedsOnceTheObstacleIsGone) {
    fs::path store = home / "blocked" / "x.plist";
    NSUserDefaults defaults(store);
    writeFile(home / "blocked", "in the way");
    testing::internal::CaptureStderr();
    defaults.setInteger(1, "a");
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(defaults.lastWriteSucceeded());

    // With the blocking file gone the next write can create the folders, and it writes the whole
    // in-memory dictionary, so the earlier value reaches disk too.
    fs::remove(home / "blocked");
    defaults.setInteger(2, "b");
    EXPECT_TRUE(defaults.lastWriteSucceeded());
    NSUserDefaults reopened(store);
    EXPECT_EQ(describe(reopened.objectForKey("a")), "i:1")
        << "the earlier value is written with the later one";
    EXPECT_EQ(describe(reopened.objectForKey("b")), "i:2");
}

} // namespace
