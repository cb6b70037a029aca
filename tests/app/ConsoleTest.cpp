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

TEST(Console, LinesAreReadAsTypedAndCommandsWithoutArgumentRefuseOne) {
    struct Case {
        std::string input;
        std::vector<std::string> out; // the lines before "MainIOSView" of a closing `show`
        bool goesOn = true;           // false: the console ended before that `show`
    };
    for (const Case& c : std::vector<Case>{
             {"tap Finish Setup \ntap Rate \n", {"event: review requested"}},
             {"tap Finish Setup\r\ntap Rate\r\n", {"event: review requested"}},
             {"  tap \t Finish Setup\t\r\ntap\tRate\n", {"event: review requested"}},
             {"show now\n", {"error: show takes no argument"}},
             {"dump all\n", {"error: dump takes no argument"}},
             {"back home\n", {"error: back takes no argument"}},
             {"rotate 90\n", {"error: rotate takes no argument"}},
             {"release now\n", {"error: release takes no argument"}},
             {"help me\n", {"error: help takes no argument"}},
             {"quit now\n", {"error: quit takes no argument"}},
             {"quit \r\n", {}, false},
         }) {
        SCOPED_TRACE(c.input);
        TempFolder home;
        auto run =
            runProcess(appExecutable(), {"--console", "--home", home.path().string()}, c.input + "show\n");
        ASSERT_EQ(run.status, 0) << run.err;
        auto out = splitLines(run.out);
        auto show = std::find(out.begin(), out.end(), "MainIOSView");
        EXPECT_EQ(std::vector<std::string>(out.begin(), show), c.out);
        EXPECT_EQ(show != out.end(), c.goesOn);
    }
}

TEST(Console, HelpListsEveryCommandOnceWithItsArgument) {
    TempFolder home;
    auto run = runProcess(appExecutable(), {"--console", "--home", home.path().string()}, "help\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> usages;
    for (auto& line : splitLines(run.out))
        usages.push_back(line.substr(0, line.find("  ")));
    EXPECT_EQ(usages,
              (std::vector<std::string>{"show", "dump", "tap LABEL", "back", "rotate", "advance SECONDS",
                                        "snapshot PATH", "press LABEL", "release", "quit", "help"}));
}

TEST(Console, HostileOptionsEndWithOneMessageAndStatusTwo) {
    std::string manyParts;
    for (int i = 0; i < 50'000; ++i)
        manyParts += "a-";
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--language", std::string(100'000, 'a')},
             {"--language", manyParts},
             {"--device", "pad", "--device", "pad"},
             {"--home", "/dev/null"},
             {"--now", std::string(100'000, '9')},
             {std::string(100'000, '-')},
         }) {
        SCOPED_TRACE(arguments[0].substr(0, 20));
        auto run = runProcess(appExecutable(), arguments, "show\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        auto err = splitLines(run.err);
        ASSERT_EQ(err.size(), 2u) << run.err.substr(0, 400);
        EXPECT_EQ(err[0].rfind("error: ", 0), 0u);
        EXPECT_LT(err[0].size(), 200u) << "the message names the value, it does not repeat it";
        EXPECT_EQ(err[1].rfind("usage: ", 0), 0u);
    }
}

TEST(Console, AnUnusableLocaleGivesOneWarningAndEnglish) {
    std::string manyParts;
    for (int i = 0; i < 30'000; ++i)
        manyParts += "a_";
    for (const std::string& locale : {std::string(100'000, 'a'), manyParts, std::string("/etc/passwd")}) {
        TempFolder home;
        auto run = runProcess("/usr/bin/env",
                              {"-u", "LC_MESSAGES", "-u", "LANG", "LC_ALL=" + locale,
                               appExecutable().string(), "--console", "--home", home.path().string()},
                              "show\n");
        ASSERT_EQ(run.status, 0) << run.err.substr(0, 400);
        EXPECT_NE(run.out.find("Text \"Finish Setup\""), std::string::npos) << run.out;
        auto err = splitLines(run.err);
        ASSERT_EQ(err.size(), 1u) << run.err.substr(0, 400);
        EXPECT_EQ(err[0].rfind("warning: the locale \"", 0), 0u) << err[0];
    }
}
