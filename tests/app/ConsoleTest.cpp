// The built app, run as a user runs it: through the simulator's console.
#include "AppHarness.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* preferences = "Library/Preferences/com.example.quillbarrow.plist";

} // namespace

TEST(Console, DumpShowsTheRootViewHoldingTheSetupGuideOnAFreshHome) {
    TempFolder home;
    auto run = runProcess(appExecutable(), {"--console", "--home", home.path().string()}, "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = splitLines(run.out);
    ASSERT_EQ(out.size(), 1u) << run.out;
    auto dump = nlohmann::json::parse(out[0]);
    EXPECT_EQ(dump["type"], "MainIOSView");
    EXPECT_EQ(dump["children"][0]["type"], "VStack");
    EXPECT_EQ(dump["children"][0]["children"][0]["type"], "InstallationIOSView");
    EXPECT_EQ(run.err, "");
}

TEST(Console, FailingCommandsSayErrorAndTheConsoleGoesOn) {
    TempFolder home;
    auto run = runProcess(appExecutable(), {"--console", "--home", home.path().string()},
                          "tap No Such Control\nfly away\ntap\n\nback\nshow\nquit\nshow\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = splitLines(run.out);
    ASSERT_GE(out.size(), 5u) << run.out;
    EXPECT_EQ(out[0], "error: no control labelled \"No Such Control\" on screen");
    EXPECT_EQ(out[1], "error: unknown command \"fly\"");
    EXPECT_EQ(out[2], "error: tap needs the label of a control");
    EXPECT_EQ(out[3].rfind("error:", 0), 0u) << "back with nothing pushed";
    EXPECT_EQ(out[4], "MainIOSView");
    EXPECT_EQ(std::count(out.begin(), out.end(), "MainIOSView"), 1) << "nothing runs after quit";
}

TEST(Console, BadOptionsEndWithUsageAndStatusTwo) {
    auto run = runProcess(appExecutable(), {"--device", "toaster"}, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--device takes phone or pad"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
}

TEST(Console, MalformedInfoPlistEndsTheLaunchWithAMessage) {
    TempFolder copy;
    auto bundle = copy.path() / "Quillbarrow.app";
    std::filesystem::copy(appBundlePath(), bundle, std::filesystem::copy_options::recursive);
    std::ofstream(bundle / "Info.plist") << "<plist><dict><key>";
    TempFolder home;
    auto run = runProcess(bundle / "Quillbarrow", {"--console", "--home", home.path().string()}, "dump\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Info.plist"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(Console, UnreadablePreferencesAreKeptAsideAndTheAppRunsOnDefaults) {
    TempFolder home;
    auto file = home.path() / preferences;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "not a property list";
    auto run = runProcess(appExecutable(), {"--console", "--home", home.path().string()}, "show\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(splitLines(run.err).size(), 1u) << "one warning: " << run.err;
    EXPECT_NE(run.out.find("InstallationIOSView"), std::string::npos);
    bool keptAside = false;
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path() != file && readFile(entry.path()) == "not a property list") keptAside = true;
    EXPECT_TRUE(keptAside) << "the unreadable file is renamed, never deleted";
}
