/*
 * Tests of the installation guide screen, run through AppHarness: each test launches the app or a
 * copy of its bundle, reads the view tree as JSON from dump, and checks the guide's layout, texts
 * and modifiers. guideColumn and stepGroups find the guide's column and its step groups inside
 * that dump, and every layout test locates nodes through them. A parameterised suite checks the
 * step list once per interface idiom. Further tests cover the navigation bar and toolbar, the
 * movie and what the guide shows without it, and how each toolbar button stores the setup setting
 * and changes screen, including after a relaunch.
 */
#include "ScreenTestSupport.h"
#include "SettingKey.h"

#include <SwiftUI/NavigationView.h>

#include <gtest/gtest.h>

using namespace Quillbarrow;
using namespace SwiftUI;

namespace {

// The summary every chevron between steps must produce; the expected child lists are built by
// putting it after each step text.
const std::string chevron = "Image foregroundColor(color: secondary)";

// The guide's column: the stack inside its scroll view.
Json guideColumn(AppHarness& app) {
    // Takes the first ScrollView anywhere in the dump, then the first VStack beneath it, so the
    // guide's column must be the first such stack under that scroll view.
    return firstOfType(firstOfType(app.dump(), "ScrollView"), "VStack");
}

// The three step groups: the stacks spaced 10 apart.
std::vector<Json> stepGroups(AppHarness& app) {
    // Only stacks with spacing exactly 10 count, which skips the movie, its caption and any other
    // child of the column; the groups keep the column's order.
    std::vector<Json> groups;
    Json column = guideColumn(app);
    for (auto& child : column["children"])
        if (child["type"] == "VStack" && child["spacing"] == 10.0) groups.push_back(child);
    return groups;
}

// name labels the instantiation and the printout, idiom configures the harness, and deviceStep is
// the last step of the second group, the only step text that differs by device.
struct DeviceCase {
    const char* name;
    UIUserInterfaceIdiom idiom;
    const char* deviceStep;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const DeviceCase& c, std::ostream* out) {
    *out << c.name;
}

class GuideSteps : public testing::TestWithParam<DeviceCase> {};

} // namespace

TEST_P(GuideSteps, ShowElevenStepsAndTenChevronsInThreeGroups) {
    AppHarnessOptions options;
    options.idiom = GetParam().idiom;
    AppHarness app(options);
    ASSERT_EQ(app.launch(), "");
    // Expected step texts per group: 5, 4 and 2, eleven in all.
    std::vector<std::vector<std::string>> texts{
        {"Open the Settings App", "Select Safari", "Select Extensions", "Select Quillbarrow",
         "Turn Quillbarrow On"},
        {"Select for All Websites - Allow", "Open the Safari App", "Open YouTube Website",
         GetParam().deviceStep},
        {"Tap Quillbarrow", "Enable Neccassary Settings"},
    };
    // The first two groups pad their bottom by 5; the last keeps the default length, which the
    // dump shows as null.
    const std::vector<std::string> padding{"padding(edges: bottom, length: 5.0)",
                                           "padding(edges: bottom, length: 5.0)",
                                           "padding(edges: bottom, length: null)"};
    auto groups = stepGroups(app);
    ASSERT_EQ(groups.size(), 3u);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE("group " + std::to_string(g + 1));
        std::vector<std::string> expected;
        // Each step is followed by a chevron, so group 1 expects 10 children and group 2 expects
        // 8; group 3 drops its trailing chevron and keeps 3, giving 10 chevrons across the guide.
        for (auto& text : texts[g]) {
            expected.push_back("Text \"" + text + "\"");
            expected.push_back(chevron);
        }
        if (g == 2) expected.pop_back(); // the last step has no chevron
        EXPECT_EQ(childSummaries(groups[g]), expected);
        EXPECT_EQ(groups[g]["alignment"], "center");
        EXPECT_EQ(modifierText(groups[g]), padding[g]);
        // Every Image in a group, not only the ones counted above, must use the chevron.down
        // symbol.
        for (auto& image : nodesOfType(groups[g], "Image"))
            EXPECT_EQ(image["systemName"], "chevron.down");
    }
}

// Phone and unspecified share the "aA or Puzzle" wording and only pad differs; each test name
// comes from the case's name.
INSTANTIATE_TEST_SUITE_P(
    Devices, GuideSteps,
    testing::Values(DeviceCase{"phone", UIUserInterfaceIdiom::phone, "Tap aA or Puzzle Icon near Search Bar"},
                    DeviceCase{"pad", UIUserInterfaceIdiom::pad, "Tap Puzzle Icon near Search Bar"},
                    DeviceCase{"unspecified", UIUserInterfaceIdiom::unspecified,
                               "Tap aA or Puzzle Icon near Search Bar"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Installation, NavigationScrollViewAndToolbarAsGiven) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    auto navigation = firstOfType(app.dump(), "NavigationView");
    EXPECT_EQ(modifierText(navigation), "navigationViewStyle(style: StackNavigationViewStyle)");
    // The scroll view is taken to be the navigation view's first child.
    auto scroll = navigation["children"][0];
    EXPECT_EQ(nodeSummary(scroll),
              "ScrollView navigationBarTitleDisplayMode(mode: inline) "
              "toolbar(placements: [\"navigationBarTrailing\",\"navigationBarLeading\"])");
    EXPECT_EQ(scroll["axis"], "vertical");
    EXPECT_EQ(scroll["showsIndicators"], true);
    // The toolbar is the scroll view's second modifier, and its content holds the two bar items in
    // order: Finish Setup, then Having Troubles?.
    auto items = scroll["modifiers"][1]["content"];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(nodeSummary(items[0]), "Button");
    EXPECT_EQ(dumpTexts(items[0]), std::vector<std::string>{"Finish Setup"});
    EXPECT_EQ(nodeSummary(items[1]), "Button foregroundColor(color: secondary)");
    EXPECT_EQ(dumpTexts(items[1]), std::vector<std::string>{"Having Troubles?"});
    auto column = guideColumn(app);
    EXPECT_EQ(nodeSummary(column), "VStack padding(edges: all, length: null)");
    EXPECT_EQ(column["alignment"], "center");
    EXPECT_EQ(column["spacing"], nullptr);
    // Checks the live view graph rather than the dump: the bar state of the first NavigationView
    // node must have no title set.
    auto* node =
        app.graph().find([](const SwiftUI::GraphNode& n) { return n.view().type() == "NavigationView"; })[0];
    EXPECT_EQ(SwiftUI::navigationBar(*node).title, std::nullopt) << "the guide's bar has no title";
}

TEST(Installation, MovieSitsAboveItsCaptionAndWaitsForATap) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    auto children = guideColumn(app)["children"];
    ASSERT_GE(children.size(), 2u);
    // The movie is the column's first child, 500 points high with its width left open.
    EXPECT_EQ(nodeSummary(children[0]), "VideoPlayer frame(alignment: center, height: 500.0, width: null) "
                                        "padding(edges: bottom, length: 5.0)");
    // The expected URL is built from appBundlePath, so it follows whichever bundle the harness
    // launched.
    EXPECT_EQ(children[0]["player"]["url"],
              URL::fileURLWithPath(appBundlePath() / "iosInstall.m4v").absoluteString());
    // The player starts paused; the tap on the control named "Play Video" must set playing to true
    // in a fresh dump.
    EXPECT_EQ(children[0]["player"]["playing"], false);
    EXPECT_EQ(nodeSummary(children[1]),
              "Text \"Tap Above to Play Video Instruction\" foregroundColor(color: secondary) "
              "font(font: callout) italic() padding(edges: bottom, length: null)");
    ASSERT_TRUE(app.tap("Play Video"));
    EXPECT_EQ(guideColumn(app)["children"][0]["player"]["playing"], true);
}

TEST(Installation, WithoutTheMovieTheGuideStartsWithTheFirstStep) {
    // Works on a throwaway copy of the bundle with the movie deleted, so the bundle other tests
    // launch keeps its movie.
    TempFolder folder;
    auto bundle = copyOfAppBundle(folder);
    std::filesystem::remove(bundle / "iosInstall.m4v");
    AppHarnessOptions options;
    options.bundle = bundle;
    AppHarness app(options);
    ASSERT_EQ(app.launch(), "");
    auto column = guideColumn(app);
    EXPECT_TRUE(nodesOfType(column, "VideoPlayer").empty());
    // With no movie and no caption, the column holds only the step groups and its first text is
    // the first step.
    EXPECT_EQ(column["children"].size(), 3u) << "only the three step groups";
    EXPECT_EQ(dumpTexts(column).front(), "Open the Settings App");
}

TEST(Installation, EachButtonStoresTheSettingThenShowsItsScreen) {
    struct Case {
        const char* name;
        bool fromMenu; // the guide opened from the menu, the setting already true
        const char* button;
        const char* shown;
    };
    // Each button is tried twice: on first run, and after the guide was reopened from the menu
    // with the setting already stored.
    for (const Case& c : std::vector<Case>{
             {"first run, finish", false, "Finish Setup", "MenuIOSView"},
             {"first run, troubles", false, "Having Troubles?", "TroubleIOSView"},
             {"from menu, finish", true, "Finish Setup", "MenuIOSView"},
             {"from menu, troubles", true, "Having Troubles?", "TroubleIOSView"},
         }) {
        SCOPED_TRACE(c.name);
        AppHarness app;
        ASSERT_EQ(app.launch(), "");
        // Finish Setup stores the setting and opens the menu; Setup Guide then brings the guide
        // back.
        if (c.fromMenu) {
            ASSERT_TRUE(app.tap("Finish Setup"));
            ASSERT_TRUE(app.tap("Setup Guide"));
            ASSERT_EQ(app.screen(), "MainIOSView InstallationIOSView");
        }
        ASSERT_TRUE(app.tap(c.button));
        EXPECT_EQ(app.screen(), std::string("MainIOSView ") + c.shown);
        // Either button, on either path, leaves setupGuideIsShowed stored as true.
        EXPECT_TRUE(storedBool(app.defaults(), SettingKey::setupGuideIsShowed) == true);
        // With the setting stored, a relaunch starts on the menu instead of the guide.
        ASSERT_EQ(app.relaunch(), "");
        EXPECT_EQ(app.screen(), "MainIOSView MenuIOSView") << "the guide does not open again at launch";
    }
}
