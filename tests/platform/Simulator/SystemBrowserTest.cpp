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

// An xdg-open on PATH that writes each argument it gets on a line of its own.
class FakeDesktop {
  public:
    FakeDesktop() {
        auto script = folder_.path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
                              << log().string() << "\"; done\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        std::string path = folder_.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
        environment_.set("PATH", path.c_str());
    }
    std::filesystem::path log() const { return folder_.path() / "opened.log"; }
    // The arguments xdg-open got, once it has written `lines` of them (or after a while).
    std::vector<std::string> arguments(std::size_t lines) const {
        std::vector<std::string> out;
        for (int i = 0; i < 500; ++i) {
            out.clear();
            std::ifstream in(log());
            for (std::string line; std::getline(in, line);)
                out.push_back(line);
            if (out.size() >= lines) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return out;
    }
    const TempFolder& folder() const { return folder_; }

  private:
    TempFolder folder_;
    ScopedEnvironment environment_;
};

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
    URL trickyURL = address(tricky), upperCase = address("HTTP://quillbarrow.example/support/");
    testing::internal::CaptureStdout();
    openInSystemBrowser(address("file:///etc/hosts"), true);
    openInSystemBrowser(address("mailto:support@quillbarrow.example"), true);
    openInSystemBrowser(address("https://quillbarrow.example/not-handed"), false);
    openInSystemBrowser(trickyURL, true);
    openInSystemBrowser(upperCase, true);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "event: opened file:///etc/hosts\n"
                       "event: opened mailto:support@quillbarrow.example\n"
                       "event: opened https://quillbarrow.example/not-handed\n"
                       "event: opened " +
                           trickyURL.absoluteString() + "\nevent: opened " + upperCase.absoluteString() +
                           "\n");
    auto handed = desktop.arguments(2);
    ASSERT_EQ(handed.size(), 2u) << "one argument per web address, nothing for the others";
    EXPECT_EQ(handed[0], trickyURL.absoluteString()) << "the address as one argument, never through a shell";
    EXPECT_FALSE(std::filesystem::exists(desktop.folder().path() / "pwned"));
}

TEST(SystemBrowser, DesktopOnlyInADesktopSessionNotDrivenFromTheConsole) {
    struct Case {
        const char* display;
        const char* wayland;
        bool console;
        bool handed;
    };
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
        EXPECT_EQ(isDesktopSession(), (c.display && *c.display) || (c.wayland && *c.wayland));
        UIApplication application;
        installSystemBrowser(application, c.console);
        testing::internal::CaptureStdout();
        application.openURL(address("https://quillbarrow.example/support/"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "event: opened https://quillbarrow.example/support/\n");
        // Then a marker straight to the fake, so that waiting for it covers the launch above.
        ASSERT_EQ(std::system((desktop.folder().path() / "xdg-open").string().append(" marker").c_str()), 0);
        auto handed = desktop.arguments(c.handed ? 2 : 1);
        EXPECT_EQ(handed.size(), c.handed ? 2u : 1u);
    }
}
