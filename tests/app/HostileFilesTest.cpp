// Whatever stands where the app or the extension reads a file, the program
// either says so once and runs on defaults, or says so once and ends with a
// non-zero status: never a signal, never a hang. One table of hostile files,
// run against every file the system reads, each in a copy of the built bundle.
#include "AppHarness.h"
#include "platform/Foundation/BinaryListBuilder.h"

#include <Foundation/FileIO.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>
#include <Foundation/PropertyList.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

enum class Target { settings, appInfoPlist, extensionInfoPlist, storyboard, stringTable };

const char* preferences = "Library/Preferences/com.example.quillbarrow.plist";
const char* extensionFolder = "PlugIns/Quillbarrow_Extension.appex";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string xml(const id& value) {
    return *PropertyList::serialize(value, PropertyList::Format::xml);
}

// A good file of each kind; the settings' and the table's show when they are read.
std::string goodFile(Target target) {
    switch (target) {
    case Target::settings:
        return xml(NSDictionary::make({{"setupGuideIsShowed3", NSNumber::numberWithBool(true)}}));
    case Target::appInfoPlist:
        return readFile(appBundlePath() / "Info.plist");
    case Target::extensionInfoPlist:
        return readFile(appBundlePath() / extensionFolder / "Info.plist");
    case Target::storyboard:
        return readFile(appBundlePath() / "Main.storyboard");
    case Target::stringTable:
        return xml(NSDictionary::make({{"Select Safari", NSString::make("Safari wählen")}}));
    }
    return {};
}

std::size_t sizeCap(Target target) {
    switch (target) {
    case Target::settings:
        return fileio::maxSettingsBytes;
    case Target::appInfoPlist:
    case Target::extensionInfoPlist:
        return fileio::maxInfoPlistBytes;
    case Target::storyboard:
        return fileio::maxStoryboardBytes;
    case Target::stringTable:
        return fileio::maxStringTableBytes;
    }
    return 0;
}

std::string deepXML(Target target) {
    const std::size_t levels = 50'000; // within every size cap
    if (target == Target::storyboard)
        return R"(<document initialViewController="main">)" + repeat("<view>", levels) +
               repeat("</view>", levels) + "</document>";
    return "<plist>" + repeat("<array>", levels) + repeat("</array>", levels) + "</plist>";
}

std::string randomBytes() {
    std::mt19937 random(8); // fixed: a failure repeats
    std::string bytes(4096, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

std::string truncatedBinary(Target target) {
    id value = PropertyList::parse(goodFile(target));
    if (!value) value = NSDictionary::make({{"document", NSString::make(goodFile(target))}});
    std::string binary = *PropertyList::serialize(value, PropertyList::Format::binary);
    return binary.substr(0, binary.size() / 2);
}

struct Row {
    const char* name;
    std::function<void(const fs::path&, Target)> make; // puts the hostile file at the path
};

const Row rows[] = {
    {"deepXML", [](const fs::path& p, Target t) { writeFile(p, deepXML(t)); }},
    {"deepBinary",
     [](const fs::path& p, Target) { writeFile(p, binarylist::nestedArrays(100'000).bytes()); }},
    {"fifo", [](const fs::path& p, Target) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"folder", [](const fs::path& p, Target) { fs::create_directory(p); }},
    {"symlinkLoop", [](const fs::path& p, Target) { fs::create_symlink(p.filename(), p); }},
    {"empty", [](const fs::path& p, Target) { writeFile(p, ""); }},
    // A good file, padded past the cap: only the size can refuse it.
    {"overTheSizeCap",
     [](const fs::path& p, Target t) {
         std::string good = goodFile(t);
         writeFile(p, good + std::string(sizeCap(t) + 1 - good.size(), '\n'));
     }},
    {"randomBytes", [](const fs::path& p, Target) { writeFile(p, randomBytes()); }},
    {"truncatedBinary", [](const fs::path& p, Target t) { writeFile(p, truncatedBinary(t)); }},
};

const char* targetName(Target target) {
    switch (target) {
    case Target::settings:
        return "settings";
    case Target::appInfoPlist:
        return "appInfoPlist";
    case Target::extensionInfoPlist:
        return "extensionInfoPlist";
    case Target::storyboard:
        return "storyboard";
    case Target::stringTable:
        return "stringTable";
    }
    return "";
}

// A copy of the built bundle and a home for it, with `make` putting a file where `target` is read.
struct Scene {
    TempFolder root;
    fs::path bundle = root.path() / "Quillbarrow.app";
    fs::path home = root.path() / "home";

    fs::path file(Target target) const {
        switch (target) {
        case Target::settings:
            return home / preferences;
        case Target::appInfoPlist:
            return bundle / "Info.plist";
        case Target::extensionInfoPlist:
            return bundle / extensionFolder / "Info.plist";
        case Target::storyboard:
            return bundle / "Main.storyboard";
        case Target::stringTable:
            return bundle / "en.lproj" / "Localizable.strings";
        }
        return {};
    }

    ProcessResult run(Target target, const std::function<void(const fs::path&, Target)>& make) const {
        fs::copy(appBundlePath(), bundle, fs::copy_options::recursive);
        fs::path path = file(target);
        fs::create_directories(path.parent_path());
        fs::remove(path);
        make(path, target);
        // The watchdog only guards against a hang; every run takes well under a second or two.
        constexpr int watchdogSeconds = 120;
        if (target == Target::extensionInfoPlist)
            return runProcess(bundle / extensionFolder / "Quillbarrow_Extension", {}, "", watchdogSeconds);
        return runProcess(bundle / "Quillbarrow", {"--console", "--home", home.string(), "--language", "en"},
                          "show\n", watchdogSeconds);
    }
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Control: each good file is read, so the table below tests the file that is really read.
TEST(HostileFiles, GoodFilesAreReadWhereTheHostileOnesStand) {
    for (Target target : {Target::settings, Target::appInfoPlist, Target::extensionInfoPlist,
                          Target::storyboard, Target::stringTable}) {
        Scene scene;
        auto run = scene.run(target, [](const fs::path& p, Target t) { writeFile(p, goodFile(t)); });
        EXPECT_EQ(run.status, 0) << targetName(target) << ": " << run.err;
        EXPECT_EQ(run.err, "") << targetName(target);
        // The settings' value and the table's translation show on screen.
        const char* shows = target == Target::settings      ? "MenuIOSView"
                            : target == Target::stringTable ? "Text \"Safari wählen\""
                                                            : "";
        EXPECT_TRUE(contains(run.out, shows)) << targetName(target) << ":\n" << run.out;
    }
}

// The settings file is named for the identifier: one too long for a file name still
// gets a file, and its temporary files have short names of their own.
TEST(HostileFiles, ABundleIdentifierOf250CharactersSavesItsSettings) {
    Scene scene;
    auto info = objc_cast<NSDictionary>(PropertyList::parse(readFile(appBundlePath() / "Info.plist")));
    ASSERT_TRUE(info);
    NSDictionary::Storage entries = info->entries();
    entries.insert_or_assign("CFBundleIdentifier", NSString::make("com.example." + std::string(238, 'q')));
    auto run = scene.run(Target::appInfoPlist,
                         [&](const fs::path& p, Target) { writeFile(p, xml(NSDictionary::make(entries))); });
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> arguments = {"--console", "--home", scene.home.string()};
    auto finish = runProcess(scene.bundle / "Quillbarrow", arguments, "tap Finish Setup\n");
    EXPECT_EQ(finish.status, 0);
    EXPECT_EQ(finish.err, "") << "no warning that the settings could not be saved";
    auto relaunch = runProcess(scene.bundle / "Quillbarrow", arguments, "show\n");
    EXPECT_TRUE(contains(relaunch.out, "MenuIOSView")) << "the finished guide was saved\n" << relaunch.out;
}

class HostileFile : public testing::TestWithParam<std::tuple<Target, std::size_t>> {};

// What was set aside is what stood there: the same bytes, or the same kind of entry.
void expectSetAsideIntact(const fs::path& settings, const std::string& before, fs::file_type kind) {
    std::vector<fs::path> others;
    for (const auto& entry : fs::directory_iterator(settings.parent_path()))
        if (entry.path() != settings) others.push_back(entry.path());
    ASSERT_EQ(others.size(), 1u) << "exactly one set-aside entry";
    EXPECT_FALSE(fs::exists(fs::symlink_status(settings))) << "nothing is written where the bad file stood";
    EXPECT_EQ(fs::symlink_status(others[0]).type(), kind);
    if (kind == fs::file_type::regular) {
        EXPECT_EQ(readFile(others[0]), before) << "kept byte for byte";
    }
}

TEST_P(HostileFile, GivesOneMessageThenRunsOnDefaultsOrEndsWithAnError) {
    auto [target, rowIndex] = GetParam();
    const Row& row = rows[rowIndex];
    Scene scene;
    std::string before;
    fs::file_type kind{};
    auto run = scene.run(target, [&](const fs::path& p, Target t) {
        row.make(p, t);
        kind = fs::symlink_status(p).type();
        if (kind == fs::file_type::regular) before = readFile(p);
    });
    ASSERT_LT(run.status, 128) << "ended by a signal (or the watchdog): " << run.err;
    auto errors = splitLines(run.err);
    switch (target) {
    case Target::settings:
        EXPECT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(errors.size(), 1u) << run.err;
        EXPECT_TRUE(contains(errors[0], "settings file " + scene.file(target).string() + " is unreadable"))
            << errors[0];
        EXPECT_TRUE(contains(run.out, "InstallationIOSView")) << "the defaults: the setup guide\n" << run.out;
        expectSetAsideIntact(scene.file(target), before, kind);
        break;
    case Target::appInfoPlist:
    case Target::storyboard:
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(errors.size(), 1u) << run.err;
        EXPECT_EQ(errors[0].rfind("error: launch failed: ", 0), 0u) << errors[0];
        EXPECT_TRUE(contains(errors[0], target == Target::storyboard ? "storyboard \"Main\"" : "Info.plist"))
            << errors[0];
        EXPECT_EQ(run.out, "");
        break;
    case Target::extensionInfoPlist:
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(errors.size(), 1u) << run.err;
        EXPECT_TRUE(contains(errors[0], "cannot read the extension's Info.plist")) << errors[0];
        break;
    case Target::stringTable:
        // An unreadable table is no table: the keys show, as for a language with none.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(contains(run.out, "Text \"Select Safari\"")) << run.out;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFileRead, HostileFile,
                         testing::Combine(testing::Values(Target::settings, Target::appInfoPlist,
                                                          Target::extensionInfoPlist, Target::storyboard,
                                                          Target::stringTable),
                                          testing::Range<std::size_t>(0, std::size(rows))),
                         [](const testing::TestParamInfo<HostileFile::ParamType>& param) {
                             return std::string(targetName(std::get<0>(param.param))) + "_" +
                                    rows[std::get<1>(param.param)].name;
                         });

} // namespace
