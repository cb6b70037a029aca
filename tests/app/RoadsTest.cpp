// The built app driven through its console, one process per launch, on a fresh home.
#include "ScreenTestSupport.h"
#include "SettingKey.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Quillbarrow;

namespace {

// T0 is the fixed time given to each launch as --now; thirtyDays is 30 × 86,400 = 2,592,000
// seconds, the gap at which the tests below expect a rating request.
constexpr std::int64_t T0 = 1'700'000'000;
constexpr std::int64_t thirtyDays = 2'592'000;

// Each Device owns one temporary home folder, so launches of the same Device share stored settings
// while a new Device starts with none.
class Device {
  public:
    // One launch until "quit"; `commands` one a line.
    ProcessResult launch(std::int64_t now, const std::string& commands) {
        // Commands go in on stdin with "quit" appended, so every command passed in must end in a
        // newline or it runs into the quit.
        auto result = runProcess(appExecutable(),
                                 {"--home", home_.path().string(), "--now", std::to_string(now), "--console"},
                                 commands + "quit\n");
        // A non-zero exit fails the test and prints stderr, but the result is still returned for
        // further checks.
        EXPECT_EQ(result.status, 0) << result.err;
        return result;
    }
    // Reads the stored rating time from the app's preferences file in this home; nullopt when the
    // key is absent or not an integer.
    std::optional<std::int64_t> ratingClock() const {
        auto identifier = NSBundle(appBundlePath()).bundleIdentifier();
        NSUserDefaults defaults(NSUserDefaults::preferencesFile(home_.path(), identifier));
        return storedInteger(defaults, SettingKey::lastRatingRequest);
    }

  private:
    TempFolder home_;
};

// The screen each "show" printed: the help page when one is open, else the screen under the root.
std::vector<std::string> screensShown(const std::string& out) {
    std::vector<std::string> screens;
    std::istringstream lines(out);
    std::string line;
    // Each "MainIOSView" line opens a new entry; later view names overwrite it, so the deepest one
    // wins, except that a recorded TroubleDetailView is never replaced. Lines before the first
    // root and blank lines are skipped.
    while (std::getline(lines, line)) {
        auto start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        std::string name = line.substr(start);
        if (name == "MainIOSView")
            screens.push_back("");
        else if (!screens.empty() && (name.ends_with("IOSView") || name == "TroubleDetailView") &&
                 screens.back() != "TroubleDetailView")
            screens.back() = name;
    }
    return screens;
}

// The search restarts one past each match, so overlaps count: "aa" occurs twice in "aaa".
int count(const std::string& out, const std::string& text) {
    int n = 0;
    for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        ++n;
    return n;
}

const std::string review = "event: review requested";

} // namespace

TEST(Roads, EveryRoadOfTheAppThroughItsConsole) {
    Device device;
    auto run = device.launch(T0, "show\n"
                                 "tap Finish Setup\nshow\n"
                                 "tap Troubleshooting\nshow\n"
                                 "tap Quillbarrow Doesn't Working\nshow\n"
                                 "tap Done\nshow\n"
                                 "tap Troubleshooting\nshow\n"
                                 "tap Other\nback\nshow\n"
                                 "tap Quillbarrow Doesn't Working\ntap Setup Guide\nshow\n"
                                 "tap Having Troubles?\nshow\n"
                                 "tap Done\ntap Rate\ntap Share Ideas / Report Bugs\nshow\n");
    // Ten shows give ten entries; after "tap Other" and "back" the list is shown again.
    EXPECT_EQ(
        screensShown(run.out),
        (std::vector<std::string>{"InstallationIOSView", "MenuIOSView", "TroubleIOSView", "TroubleDetailView",
                                  "MenuIOSView", "TroubleIOSView", "TroubleIOSView", "InstallationIOSView",
                                  "TroubleIOSView", "MenuIOSView"}));
    EXPECT_EQ(count(run.out, "error:"), 0) << run.out;
    EXPECT_EQ(count(run.out, review), 1) << "only \"Rate\" asked: the clock started at the first menu";
    EXPECT_EQ(count(run.out, "event: opened https://quillbarrow.example/support/\n"), 1);
    // The stored time stays T0 after the Rate tap.
    EXPECT_EQ(device.ratingClock(), T0);
}

// For both ways of leaving the guide, a second launch 60 seconds later on the same home opens
// straight on the menu.
TEST(Roads, RelaunchStartsAtTheMenuOnceTheGuideWasLeft) {
    for (const char* leave : {"Finish Setup", "Having Troubles?"}) {
        SCOPED_TRACE(leave);
        Device device;
        device.launch(T0, "tap " + std::string(leave) + "\n");
        auto run = device.launch(T0 + 60, "show\n");
        EXPECT_EQ(screensShown(run.out), std::vector<std::string>{"MenuIOSView"});
    }
}

TEST(Roads, RatingClockEdgesAcrossLaunches) {
    Device device;
    struct Launch {
        const char* name;
        std::int64_t now;
        int requests;
        std::int64_t clockAfter;
    };
    auto first = device.launch(T0, "tap Finish Setup\n");
    EXPECT_EQ(count(first.out, review), 0) << "the first appearance starts the clock";
    EXPECT_EQ(device.ratingClock(), T0);
    // Launches run in order on one home. At exactly thirty days there is no request and the time
    // is kept; one second later there is one request and that launch time is stored; back at T0
    // the stored time lies ahead, so no request is made and the time is kept.
    for (const Launch& l : std::vector<Launch>{
             {"exactly thirty days", T0 + thirtyDays, 0, T0},
             {"one second more", T0 + thirtyDays + 1, 1, T0 + thirtyDays + 1},
             {"clock set back: stored time in the future", T0, 0, T0 + thirtyDays + 1},
         }) {
        SCOPED_TRACE(l.name);
        auto run = device.launch(l.now, "show\n");
        EXPECT_EQ(count(run.out, review), l.requests);
        EXPECT_EQ(device.ratingClock(), l.clockAfter);
    }
}

// Each "tap Troubleshooting" then "tap Done" brings the menu back after the clock moves:
// +2,592,000 gives none, +1 one, and -100 none.
TEST(Roads, AdvanceMovesTheClockBetweenAppearancesOfTheMenu) {
    Device device;
    auto run = device.launch(T0, "tap Finish Setup\n"
                                 "advance 2592000\ntap Troubleshooting\ntap Done\n"
                                 "advance 1\ntap Troubleshooting\ntap Done\n"
                                 "advance -100\ntap Troubleshooting\ntap Done\n");
    EXPECT_EQ(count(run.out, "error:"), 0) << run.out;
    EXPECT_EQ(count(run.out, review), 1);
    EXPECT_EQ(device.ratingClock(), T0 + thirtyDays + 1);
}

// A missing argument, a word, a unit suffix, nan and an overflowing 1e999 each give the same
// error, five in all.
TEST(Roads, AdvanceRefusesWhatIsNotANumberOfSeconds) {
    Device device;
    auto run = device.launch(T0, "advance\nadvance soon\nadvance 5s\nadvance nan\nadvance 1e999\n");
    EXPECT_EQ(count(run.out, "error: advance takes a number of seconds"), 5) << run.out;
}
