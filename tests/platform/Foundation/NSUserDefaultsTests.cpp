/*
 * Exercises NSUserDefaults end to end on real files. It covers where the file lies for an
 * identifier, setting, reading and removing values, and every property-list type surviving a
 * restart with its type. It also covers keeping values written by others, observers, refusing
 * values that are not property lists, and removing temporary files of ended writers. Long
 * identifiers and the process-wide standard store are tested last. Most tests change one store,
 * then open a second NSUserDefaults on the same file to see what reached disk.
 */
#include "Foundation/Clock.h"
#include "Foundation/FileIO.h"
#include "Foundation/NSUserDefaults.h"
#include "Foundation/PropertyList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace testsupport;
namespace fs = std::filesystem;

class DefaultsTest : public testing::Test {
  protected:
    TempFolder home;
    // Members initialize in declaration order, so home exists before file is computed from its
    // path.
    fs::path file = NSUserDefaults::preferencesFile(home.path(), "org.quillbarrow.app");
};

TEST_F(DefaultsTest, FileLivesUnderLibraryPreferencesNamedByIdentifier) {
    EXPECT_EQ(file, home / "Library/Preferences/org.quillbarrow.app.plist");
    // An identifier containing ../ still yields a file directly in Library/Preferences, because
    // the whole parent path is compared.
    fs::path odd = NSUserDefaults::preferencesFile(home.path(), "../../escape");
    EXPECT_EQ(odd.parent_path(), home / "Library/Preferences");
}

TEST_F(DefaultsTest, SetReadAndRemove) {
    NSUserDefaults defaults(file);
    EXPECT_EQ(defaults.objectForKey("showTips"), nullptr);
    defaults.setBool(true, "showTips");
    defaults.setInteger(3, "launchCount");
    defaults.setObject(str("dark"), "theme");
    EXPECT_EQ(describe(defaults.objectForKey("showTips")), "b:true");
    EXPECT_EQ(describe(defaults.objectForKey("launchCount")), "i:3");
    EXPECT_EQ(describe(defaults.objectForKey("theme")), "s:\"dark\"");

    defaults.removeObjectForKey("theme");
    // Setting nullptr removes a key just as removeObjectForKey does.
    defaults.setObject(nullptr, "launchCount");
    EXPECT_EQ(defaults.objectForKey("theme"), nullptr);
    EXPECT_EQ(defaults.objectForKey("launchCount"), nullptr);
    EXPECT_TRUE(defaults.lastWriteSucceeded());
    // Stores opened on the same file while the first is still open read the saved values, so each
    // change is written at once rather than when the store is dropped.
    EXPECT_EQ(describe(NSUserDefaults(file).objectForKey("showTips")), "b:true");
    EXPECT_EQ(NSUserDefaults(file).objectForKey("theme"), nullptr);
}

TEST_F(DefaultsTest, EveryValueSurvivesARestartWithItsType) {
    constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
    constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();
    // Covers the edges of each type: both int64 ends, UINT64_MAX as an unsigned number, the
    // smallest subnormal double, fractional and very early dates, bytes with zero and 0xff, and
    // empty containers nested inside containers.
    const std::pair<const char*, id> values[] = {
        {"on", boolean(true)},
        {"off", boolean(false)},
        {"min", num(int64Min)},
        {"minusOne", num(-1)},
        {"max", num(int64Max)},
        {"zero", num(0)},
        {"ratio", real(-0.25)},
        {"empty", str("")},
        {"name", str("Grüße ✓")},
        {"list", array({num(-5), str("x"), array({})})},
        {"nested", dict({{"a", dict({{"b", boolean(false)}})}})},
        {"unsigned", unsignedNum(UINT64_MAX)},
        {"tiny", real(5e-324)},
        {"moment", date(599529600.123456789)},
        {"long ago", date(-1e11)},
        {"bytes", blob(std::string("\0\x01\xfe\xff", 4))},
        {"mixed", dict({{"when", array({date(-0.5), blob("")})}, {"n", array({unsignedNum(1ull << 63)})}})},
    };
    {
        // Closing this scope drops the first store before restarted opens the file, so the values
        // can only come from disk.
        NSUserDefaults defaults(file);
        for (const auto& [key, value] : values)
            defaults.setObject(value, key);
    }
    NSUserDefaults restarted(file);
    for (const auto& [key, value] : values)
        EXPECT_EQ(describe(restarted.objectForKey(key)), describe(value)) << key;
}

// Whatever another writer stored stays exactly as it was when this store writes.
TEST_F(DefaultsTest, ValuesStoredByOthersSurviveOurWrites) {
    // A hand-written XML store with values at the edges of their types: the largest unsigned, the
    // smallest signed, base64 data and an early date nested inside an array.
    writeFile(file, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>when</key><date>2020-01-01T00:00:00Z</date>
	<key>blob</key><data>AAEC/w==</data>
	<key>huge</key><integer>18446744073709551615</integer>
	<key>negative</key><integer>-9223372036854775808</integer>
	<key>ratio</key><real>0.1</real>
	<key>nested</key><dict><key>dates</key><array><date>1800-03-01T12:00:00Z</date></array></dict>
</dict>
</plist>)");
    const std::string expected = describe(dict({
        {"when", date(599529600)},
        {"blob", blob(std::string("\0\x01\x02\xff", 4))},
        {"huge", unsignedNum(UINT64_MAX)},
        {"negative", num(std::numeric_limits<std::int64_t>::min())},
        {"ratio", real(0.1)},
        {"nested", dict({{"dates", array({date(-6337828800)})}})},
        {"mine", boolean(true)},
    }));
    {
        NSUserDefaults defaults(file);
        defaults.setBool(true, "mine");
    }
    // Parsing the file directly, not through NSUserDefaults, checks the exact stored dictionary,
    // including the key this store added.
    EXPECT_EQ(describe(PropertyList::parse(readFile(file))), expected);
}

TEST_F(DefaultsTest, StoreWrittenAsXMLIsReadToo) {
    writeFile(file, *PropertyList::serialize(dict({{"showTips", boolean(true)}}), PropertyList::Format::xml));
    EXPECT_EQ(describe(NSUserDefaults(file).objectForKey("showTips")), "b:true");
}

TEST_F(DefaultsTest, EveryObserverHearsEveryChangeUntilRemoved) {
    NSUserDefaults defaults(file);
    std::vector<std::string> first, second;
    auto firstToken = defaults.addObserver([&](const std::string& key) { first.push_back(key); });
    defaults.addObserver([&](const std::string& key) { second.push_back(key); });

    defaults.setBool(true, "a");
    defaults.setInteger(7, "b");
    defaults.setBool(true, "a"); // same value: still a write the holders hear
    defaults.removeObjectForKey("b");
    // Removing the first observer's token stops only that one; the second, whose token was not
    // kept, still hears "c".
    defaults.removeObserver(firstToken);
    defaults.setObject(str("x"), "c");

    EXPECT_EQ(first, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(second, (std::vector<std::string>{"a", "b", "a", "b", "c"}));
}

TEST_F(DefaultsTest, ObserverSeesTheNewValueAlreadyStored) {
    NSUserDefaults defaults(file);
    std::string seen;
    // The observer reads both memory and a fresh store on the file, showing that notification
    // comes after the value is stored and written.
    defaults.addObserver([&](const std::string& key) {
        seen = describe(defaults.objectForKey(key)) + " on disk " +
               describe(NSUserDefaults(file).objectForKey(key));
    });
    defaults.setInteger(42, "answer");
    EXPECT_EQ(seen, "i:42 on disk i:42");
}

TEST_F(DefaultsTest, ValueThatIsNotAPropertyListIsRefusedAndNothingChanges) {
    NSUserDefaults defaults(file);
    defaults.setInteger(1, "kept");
    int heard = 0;
    defaults.addObserver([&](const std::string&) { ++heard; });
    testing::internal::CaptureStderr();
    // NSNull is not a property-list type; the array case shows that one bad element refuses the
    // whole value.
    defaults.setObject(NSNull::null(), "kept");
    defaults.setObject(array({str("ok"), NSNull::null()}), "other");
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(describe(defaults.objectForKey("kept")), "i:1");
    EXPECT_EQ(defaults.objectForKey("other"), nullptr);
    // No observer fires for a refused value, and lastWriteSucceeded reports the refusal.
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(defaults.lastWriteSucceeded());
    // The warning must name the refused key in quotes.
    EXPECT_NE(err.find("\"other\""), std::string::npos) << err;
    EXPECT_EQ(describe(NSUserDefaults(file).objectForKey("kept")), "i:1");
}

// A pid that no process has: a child that has ended and been reaped.
pid_t endedProcess() {
    // The child exits at once and waitpid reaps it, so its pid names no process until the system
    // reuses it.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(DefaultsTest, LoadRemovesTheTemporaryFilesOfWritersThatAreGone) {
    const std::string name = file.filename().string();
    // getppid names a process that is alive while this test runs, so its temporary file must be
    // kept in case that writer still finishes.
    const pid_t gone = endedProcess(), running = ::getppid();
    fs::path otherStore = NSUserDefaults::preferencesFile(home.path(), "org.quillbarrow.other");
    // Names left by a writer that has ended, in the temporaryName form with two counters and in
    // the dotted .<pid>.<n>.tmp form; loading must delete each of them.
    const std::vector<std::string> abandoned = {
        fileio::temporaryName(name, gone, 0), fileio::temporaryName(name, gone, 17),
        "." + name + "." + std::to_string(gone) + ".3.tmp", // as earlier builds named them
    };
    // Each kept name differs from an abandoned one by one detail: a live pid, this process,
    // another store's name, a pid that is not a number, or text after .tmp.
    const std::vector<std::string> kept = {
        fileio::temporaryName(name, running, 0),               // its writer may still finish
        fileio::temporaryName(name, ::getpid(), 0),            // this process's own
        fileio::temporaryName(otherStore.filename(), gone, 0), // another store's
        "." + name + ".x.3.tmp",
        "." + name + "." + std::to_string(gone) + ".3.tmp.keep",
        "notes.txt",
    };
    for (const auto& entry : abandoned)
        writeFile(file.parent_path() / entry, "half written");
    for (const auto& entry : kept)
        writeFile(file.parent_path() / entry, "someone's");
    writeFile(file, *PropertyList::serialize(dict({{"a", num(1)}}), PropertyList::Format::binary));

    NSUserDefaults defaults(file);
    std::vector<std::string> expected = kept;
    expected.push_back(name);
    // Sorting expected matches the order entries must return for the comparison to pass.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(file.parent_path()), expected);
    EXPECT_EQ(describe(defaults.objectForKey("a")), "i:1");
}

TEST_F(DefaultsTest, AnyIdentifierGetsAFileThatCanBeWrittenAndReadBack) {
    const std::string shared(300, 'q');
    // 249 letters plus .plist make 255 bytes; longer identifiers must still fit and stay distinct,
    // even two that share a 300-character prefix, and 200 é are 400 bytes in UTF-8.
    const std::string identifiers[] = {
        std::string(249, 'a'), // with ".plist" exactly the longest name
        std::string(250, 'b'),
        std::string(1000, 'c'),
        shared + "-one",
        shared + "-two",
        [] {
            std::string accents;
            for (int i = 0; i < 200; ++i)
                accents += "é";
            return accents;
        }(),
    };
    std::set<fs::path> files;
    for (const auto& identifier : identifiers) {
        fs::path store = NSUserDefaults::preferencesFile(home.path(), identifier);
        // 255 bytes is the usual longest file name on Linux file systems.
        EXPECT_LE(store.filename().string().size(), 255u) << identifier.size();
        files.insert(store);
        {
            NSUserDefaults defaults(store);
            defaults.setObject(str(identifier), "identifier");
            EXPECT_TRUE(defaults.lastWriteSucceeded()) << identifier.size();
        }
        EXPECT_EQ(describe(NSUserDefaults(store).objectForKey("identifier")), describe(str(identifier)));
    }
    // A set drops equal paths, so its size matches the identifier count only if no two identifiers
    // share a file.
    EXPECT_EQ(files.size(), std::size(identifiers)) << "every identifier has a file of its own";
}

TEST_F(DefaultsTest, WritesLeaveOnlyTheStoreInItsFolder) {
    NSUserDefaults defaults(file);
    // Twenty writes in a row must each clean up their own temporary file.
    for (int i = 0; i < 20; ++i)
        defaults.setInteger(i, "count");
    EXPECT_EQ(entries(file.parent_path()), std::vector<std::string>{file.filename()});
}

// The process-wide store: the host's when set, else one in the user's data folder.
class StandardDefaultsTest : public testing::Test {
  protected:
    // XDG_DATA_HOME is saved, pointed at a fresh folder and restored afterwards, and the standard
    // store is cleared on both sides so each test builds it from this environment.
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        savedXdg = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        NSUserDefaults::setStandardUserDefaults(nullptr);
    }
    void TearDown() override {
        NSUserDefaults::setStandardUserDefaults(nullptr);
        if (savedXdg)
            ::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    testsupport::TempFolder data;
    std::optional<std::string> savedXdg;
};

TEST_F(StandardDefaultsTest, IsTheHostsStoreWhenSet) {
    auto installed = std::make_shared<NSUserDefaults>(data / "host.plist");
    NSUserDefaults::setStandardUserDefaults(installed);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults(), installed);
}

TEST_F(StandardDefaultsTest, OtherwiseOneStoreUnderTheDataFolderNamedForTheProgram) {
    // The test binary's folder has no Info.plist, so the program's name stands in for an identifier.
    auto standard = NSUserDefaults::standardUserDefaults();
    // The default store lies in a subfolder of XDG_DATA_HOME, with the glibc
    // program_invocation_short_name of the running binary as its identifier.
    EXPECT_EQ(standard->file(),
              NSUserDefaults::preferencesFile(data / "quillbarrow", program_invocation_short_name));
    // A second call returns the same shared object, not a new store.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults(), standard);
}

} // namespace
