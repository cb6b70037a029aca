// What the console loads at start: no window library, and the app's own font
// set whatever fontconfig settings the environment carries.
#include "AppHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The console of the built app, its environment changed by env(1) arguments.
ProcessResult console(const TempFolder& home, std::vector<std::string> environment,
                      const std::string& input) {
    for (const std::string& a : {appExecutable().string(), std::string("--console"), std::string("--home"),
                                 home.path().string(), std::string("--now"), std::string("1700000000")})
        environment.push_back(a);
    return runProcess("/usr/bin/env", environment, input);
}

} // namespace

TEST(ConsoleStart, LoadsNoWindowLibrary) {
    TempFolder home;
    auto shot = home.path() / "shot.png";
    // The dynamic loader lists on standard error every library it loads, dlopen's too.
    auto run = console(home, {"LD_DEBUG=files"}, "dump\nsnapshot " + shot.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.err.find("libpangocairo"), std::string::npos) << "the loader listed nothing";
    EXPECT_EQ(run.err.find("libSDL2"), std::string::npos);
}

TEST(ConsoleStart, FontconfigSettingsOfTheEnvironmentLeaveTheTextAsItIs) {
    TempFolder home;
    // A desktop's configuration that hides Inter, as a user's own may.
    auto hidesInter = home.path() / "hides-inter.conf";
    std::ofstream(hidesInter) << R"(<?xml version="1.0"?>
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont>
    <pattern><patelt name="family"><string>Inter</string></patelt></pattern>
  </rejectfont></selectfont>
</fontconfig>
)";
    auto unset = std::vector<std::string>{"-u", "FONTCONFIG_FILE",   "-u", "FONTCONFIG_PATH",
                                          "-u", "FONTCONFIG_SYSROOT"};
    auto reference = console(home, unset, "dump\n");
    ASSERT_EQ(reference.status, 0) << reference.err;
    for (const std::string& setting :
         {"FONTCONFIG_FILE=" + hidesInter.string(), std::string("FONTCONFIG_FILE=/nonexistent/fonts.conf"),
          "FONTCONFIG_SYSROOT=" + home.path().string()}) {
        auto environment = unset;
        environment.push_back(setting);
        auto run = console(home, environment, "dump\n");
        ASSERT_EQ(run.status, 0) << setting << "\n" << run.err;
        EXPECT_EQ(run.out, reference.out) << setting << ": the texts were measured in other fonts";
        EXPECT_EQ(run.err, "") << setting;
    }
}
