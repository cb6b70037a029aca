/*
 * Tests opening web addresses with a fake xdg-open placed first on PATH, which logs each argument
 * it receives. Every open prints an "event: opened" line to stdout. Only web addresses, and only
 * in desktop mode, reach xdg-open. The log is read after waitForDesktopBrowser(), so every
 * hand-off already started has finished. ScopedEnvironment and FakeDesktop put PATH, DISPLAY,
 * WAYLAND_DISPLAY and the other variables back when a test scope ends.
 */
#include "AppHarness.h"

#include <Simulator/SystemBrowser.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
  public:
    // Only the first set of a name records its old value, so later sets still restore the value
    // from before the test. A null value unsets the variable.
    void set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores the variables in key order rather than in the order they were set. The names are
    // distinct, so the order does not matter.
    ~ScopedEnvironment() {
        for (auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// An xdg-open on PATH that runs the shell lines `before`, writes each
// argument it gets on a line of its own, then runs `after`.
class FakeDesktop {
  public:
    // The script is a shebang line, then the before lines, then a loop appending each argument to
    // opened.log, then the after lines. Each argument goes on its own line, so an address
    // containing spaces or quotes is still logged as one line.
    explicit FakeDesktop(const std::string& before = "", const std::string& after = "") {
        auto script = folder_.path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << before << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" << log().string()
                              << "\"; done\n"
                              << after;
        // owner_all makes the script executable, which the shell needs to find it on PATH.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The fake's folder is put ahead of the inherited PATH. An unset PATH leaves only the
        // folder, followed by an empty entry.
        std::string path = folder_.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
        environment_.set("PATH", path.c_str());
    }
    std::filesystem::path log() const { return folder_.path() / "opened.log"; }
    // The arguments xdg-open got from every address handed to it so far.
    std::vector<std::string> arguments() const {
        // Waits for pending hand-offs first; otherwise a slow opener's lines could be missing from
        // the log.
        waitForDesktopBrowser();
        std::vector<std::string> out;
        std::ifstream in(log());
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    const TempFolder& folder() const { return folder_; }

  private:
    TempFolder folder_;
    // Declared after folder_ so that it is destroyed first, restoring PATH before the folder
    // holding the script is removed.
    ScopedEnvironment environment_;
};

// Throws on text that does not parse, so a typo fails the test with the text rather than crashing
// on an empty optional.
URL address(const std::string& text) {
    auto url = URL::fromString(text);
    if (!url) throw std::runtime_error("does not parse: " + text);
    return *url;
}

} // namespace

TEST(SystemBrowser, ReportsEveryAddressAndHandsOnlyWebAddressesToTheDesktop) {
    FakeDesktop desktop;
    const std::string tricky =
        "https://quillbarrow.example/a;b?c=$(touch%20" + desktop.folder().path().string() + "/pwned)&d='e';f";
    // An upper-case scheme still counts as a web address.
    URL trickyURL = address(tricky), upperCase = address("HTTP://quillbarrow.example/support/");
    testing::internal::CaptureStdout();
    openInSystemBrowser(address("file:///etc/hosts"), true);
    openInSystemBrowser(address("mailto:support@quillbarrow.example"), true);
    // With false as the second argument, even an https address is only reported and not handed on.
    openInSystemBrowser(address("https://quillbarrow.example/not-handed"), false);
    openInSystemBrowser(trickyURL, true);
    openInSystemBrowser(upperCase, true);
    std::string printed = testing::internal::GetCapturedStdout();
    // Compared against absoluteString() of the parsed URLs rather than the input text, since the
    // printed form is the URL's.
    EXPECT_EQ(printed, "event: opened file:///etc/hosts\n"
                       "event: opened mailto:support@quillbarrow.example\n"
                       "event: opened https://quillbarrow.example/not-handed\n"
                       "event: opened " +
                           trickyURL.absoluteString() + "\nevent: opened " + upperCase.absoluteString() +
                           "\n");
    auto handed = desktop.arguments();
    ASSERT_EQ(handed.size(), 2u) << "one argument per web address, nothing for the others";
    EXPECT_EQ(handed[0], trickyURL.absoluteString()) << "the address as one argument, never through a shell";
    EXPECT_EQ(handed[1], upperCase.absoluteString()) << "in the order opened";
    // The tricky address holds a $(touch ...) substitution naming the fake's folder. The file
    // exists only if a shell expanded the address.
    EXPECT_FALSE(std::filesystem::exists(desktop.folder().path() / "pwned"));
}

TEST(SystemBrowser, DesktopOnlyInADesktopSessionNotDrivenFromTheConsole) {
    struct Case {
        const char* display;
        const char* wayland;
        bool console;
        bool handed;
    };
    // The cases are: both variables unset; both empty, which counts as no session; DISPLAY alone;
    // WAYLAND_DISPLAY alone; and a desktop session with console set, which still prints the event
    // but hands nothing on.
    for (const Case& c : std::vector<Case>{{nullptr, nullptr, false, false},
                                           {"", "", false, false},
                                           {":0", nullptr, false, true},
                                           {nullptr, "wayland-0", false, true},
                                           {":0", nullptr, true, false}}) {
        SCOPED_TRACE(std::string(c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-") +
                     (c.console ? " console" : ""));
        FakeDesktop desktop;
        ScopedEnvironment environment;
        environment.set("DISPLAY", c.display);
        environment.set("WAYLAND_DISPLAY", c.wayland);
        // A session exists when either variable is set and non-empty.
        EXPECT_EQ(isDesktopSession(), (c.display && *c.display) || (c.wayland && *c.wayland));
        UIApplication application;
        installSystemBrowser(application, c.console);
        testing::internal::CaptureStdout();
        application.openURL(address("https://quillbarrow.example/support/"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "event: opened https://quillbarrow.example/support/\n");
        EXPECT_EQ(desktop.arguments().size(), c.handed ? 1u : 0u);
    }
}

TEST(SystemBrowser, AddressesReachTheDesktopInTheOrderOpened) {
    // The first opener is slow to hand its address on: a later one must not overtake it.
    FakeDesktop desktop("case \"$1\" in *first*) sleep 0.3;; esac\n");
    const std::vector<std::string> addresses{"https://quillbarrow.example/first",
                                             "https://quillbarrow.example/second",
                                             "https://quillbarrow.example/third"};
    testing::internal::CaptureStdout();
    for (auto& a : addresses)
        openInSystemBrowser(address(a), true);
    // Called only to end the capture; the event lines are not checked here.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(desktop.arguments(), addresses);
}

TEST(SystemBrowser, AFailingOpenerIsReportedInOneLineAndItsOwnOutputIsKeptOff) {
    // Prints eight lines to stdout and eight to stderr, so the test can check that none of the
    // opener's own output shows in the app's streams.
    const std::string chatter = "i=0; while [ $i -lt 8 ]; do echo \"xdg-open: line $i\"; "
                                "echo \"xdg-open: trouble $i\" >&2; i=$((i+1)); done\n";
    struct Case {
        const char* name;
        std::optional<std::string> opener; // shell lines after the fake's log; none: no xdg-open at all
        bool fails;
    };
    for (const Case& c : std::vector<Case>{
             {"no browser found", chatter + "exit 3\n", true},
             {"opener not installed", std::nullopt, true},
             {"opener killed", "kill -9 $$\n", true},
             {"browser opened, chatter", chatter + "exit 0\n", false},
         }) {
        SCOPED_TRACE(c.name);
        std::optional<FakeDesktop> desktop;
        ScopedEnvironment environment;
        TempFolder empty;
        if (c.opener)
            desktop.emplace("", *c.opener);
        else
            environment.set("PATH", empty.path().c_str());
        const std::string url = "https://quillbarrow.example/support/";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        openInSystemBrowser(address(url), true);
        // Waits for the opener to finish so that any warning is written before the capture ends.
        waitForDesktopBrowser();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "event: opened " + url + "\n");
        // A non-zero exit, a missing opener or death by signal each give a single warning line.
        // Success prints nothing, however much the opener chatters.
        EXPECT_EQ(err, c.fails ? "warning: no browser could open " + url + "\n" : "");
    }
}
