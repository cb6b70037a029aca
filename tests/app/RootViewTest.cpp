/*
 * Tests how the root view picks its screen from the stored setup-guide flag and its bound current
 * screen, with the app run in process through AppHarness. A parameterised suite stores the flag as
 * absent, false or true, lets the app settle, assigns a screen through the root's binding, then
 * checks the printed screen path and the root's own tree. The other tests cover the first launch,
 * a live change of the flag, relaunches, stored values of other types, two writes made in one
 * run-loop turn, and the layout and hash of AppScreen.
 */
#include "RootViewAccess.h"
#include "SettingKey.h"

#include <Foundation/NSNumber.h>
#include <Foundation/NSString.h>

#include <gtest/gtest.h>

using namespace Quillbarrow;

namespace {

// Three states rather than a bool, so a missing key is tested apart from a stored false.
enum class Setting { absent, falseValue, trueValue };

struct RootCase {
    const char* name;
    Setting setting;
    AppScreen screen;
    const char* shown;
};

// Gives gtest the case name in failure output instead of a dump of the struct's bytes.
[[maybe_unused]] void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.name;
}

// Absent removes the key outright; the other two states store a real bool under the same key.
void store(NSUserDefaults& defaults, Setting setting) {
    if (setting == Setting::absent)
        defaults.removeObjectForKey(SettingKey::setupGuideIsShowed);
    else
        defaults.setBool(setting == Setting::trueValue, SettingKey::setupGuideIsShowed);
}

class RootViewStates : public testing::TestWithParam<RootCase> {};

} // namespace

// The flag is stored and settled before the screen is assigned, so the assignment is judged with
// the flag already in effect. Per the table, any flag that is not true shows the guide whatever
// the screen, even trouble.
TEST_P(RootViewStates, ShowsTheScreenOfTheSettingAndCurrentScreen) {
    const RootCase& c = GetParam();
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    store(app.defaults(), c.setting);
    app.settle();
    assignScreen(app, c.screen);
    EXPECT_EQ(app.screen(), std::string("MainIOSView ") + c.shown);
    // The root's own tree: one centred stack holding only the chosen screen.
    auto dump = app.dump();
    // Exactly one child under the root, a centred VStack, with no modifiers on the stack or on the
    // one screen inside it.
    ASSERT_EQ(dump["children"].size(), 1u);
    EXPECT_EQ(dump["children"][0]["type"], "VStack");
    EXPECT_EQ(dump["children"][0]["alignment"], "center");
    EXPECT_EQ(dump["children"][0]["modifiers"].size(), 0u);
    ASSERT_EQ(dump["children"][0]["children"].size(), 1u);
    EXPECT_EQ(dump["children"][0]["children"][0]["modifiers"].size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    AllStates, RootViewStates,
    testing::Values(RootCase{"firstRunAbsent", Setting::absent, AppScreen::menu, "InstallationIOSView"},
                    RootCase{"firstRunFalse", Setting::falseValue, AppScreen::menu, "InstallationIOSView"},
                    RootCase{"settingFalseHidesTrouble", Setting::falseValue, AppScreen::trouble,
                             "InstallationIOSView"},
                    RootCase{"menu", Setting::trueValue, AppScreen::menu, "MenuIOSView"},
                    RootCase{"guide", Setting::trueValue, AppScreen::installation, "InstallationIOSView"},
                    RootCase{"trouble", Setting::trueValue, AppScreen::trouble, "TroubleIOSView"}),
    [](const auto& param) { return std::string(param.param.name); });

// After launch the binding holds menu while the guide is drawn, and the key is still absent, so
// deciding what to show writes no default.
TEST(RootView, FirstLaunchShowsTheGuideWithTheScreenAtMenu) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    EXPECT_EQ(app.screen(), "MainIOSView InstallationIOSView");
    EXPECT_EQ(rootView(app).screenIsShowing.wrappedValue(), AppScreen::menu);
    EXPECT_EQ(app.defaults().objectForKey(SettingKey::setupGuideIsShowed), nullptr)
        << "reading stores nothing";
}

// Storing true while running switches to the menu without a relaunch.
TEST(RootView, StoringTheSettingSwitchesToTheCurrentScreenAtOnce) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    app.defaults().setBool(true, SettingKey::setupGuideIsShowed);
    app.settle();
    EXPECT_EQ(app.screen(), "MainIOSView MenuIOSView");
}

// Whatever screen was assigned before, a relaunch shows the menu, so the current screen is not
// carried across launches.
TEST(RootView, RelaunchStartsAtTheMenuWhateverWasShowing) {
    for (AppScreen last : {AppScreen::menu, AppScreen::installation, AppScreen::trouble}) {
        AppHarness app;
        ASSERT_EQ(app.launch(), "");
        app.defaults().setBool(true, SettingKey::setupGuideIsShowed);
        assignScreen(app, last);
        ASSERT_EQ(app.relaunch(), "");
        EXPECT_EQ(app.screen(), "MainIOSView MenuIOSView");
    }
}

// Removing the key after it was true brings the guide back on the next launch.
TEST(RootView, RelaunchAfterTheKeyWasRemovedShowsTheGuide) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    app.defaults().setBool(true, SettingKey::setupGuideIsShowed);
    ASSERT_EQ(app.relaunch(), "");
    ASSERT_EQ(app.screen(), "MainIOSView MenuIOSView");
    app.defaults().removeObjectForKey(SettingKey::setupGuideIsShowed);
    ASSERT_EQ(app.relaunch(), "");
    EXPECT_EQ(app.screen(), "MainIOSView InstallationIOSView");
}

// Only integer 1 reads as true; 0, 7, the string "true" and the double 1.0 all show the guide.
TEST(RootView, AStoredNumberReadsAsTheSettingAndOtherTypesAsFalse) {
    struct Case {
        id stored;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{NSNumber::numberWithLongLong(1), "MenuIOSView"},
                                           {NSNumber::numberWithLongLong(0), "InstallationIOSView"},
                                           {NSNumber::numberWithLongLong(7), "InstallationIOSView"},
                                           {NSString::make("true"), "InstallationIOSView"},
                                           {NSNumber::numberWithDouble(1.0), "InstallationIOSView"}}) {
        AppHarness app;
        ASSERT_EQ(app.launch(), "");
        app.defaults().setObject(c.stored, SettingKey::setupGuideIsShowed);
        ASSERT_EQ(app.relaunch(), "");
        EXPECT_EQ(app.screen(), std::string("MainIOSView ") + c.shown);
    }
}

// Both writes are posted in one block on the main run loop, so they land in the same turn.
TEST(RootView, TwoWritesInOneActionShowOnlyTheFinalPair) {
    AppHarness app;
    ASSERT_EQ(app.launch(), "");
    int before = app.graph().bodyEvaluations("MainIOSView");
    RunLoop::main().post([&] {
        app.defaults().setBool(true, SettingKey::setupGuideIsShowed);
        rootView(app).screenIsShowing.projectedValue().set(AppScreen::trouble);
    });
    app.settle();
    EXPECT_EQ(app.screen(), "MainIOSView TroubleIOSView");
    // One body evaluation for both writes, and the menu's body never runs even though the flag
    // became true while the screen was still menu.
    EXPECT_EQ(app.graph().bodyEvaluations("MainIOSView") - before, 1) << "one update per run-loop turn";
    EXPECT_EQ(app.graph().bodyEvaluations("MenuIOSView"), 0) << "the menu was never on screen";
}

// AppScreen fits in one byte, its cases are 0, 1 and 2 in declared order, and its hash equals the
// hash of that index.
TEST(RootView, AppScreenIsOneByteAndHashesByItsIndex) {
    static_assert(sizeof(AppScreen) == 1);
    for (auto [screen, index] :
         {std::pair{AppScreen::menu, 0u}, {AppScreen::installation, 1u}, {AppScreen::trouble, 2u}}) {
        EXPECT_EQ(static_cast<unsigned>(screen), index);
        EXPECT_EQ(std::hash<AppScreen>{}(screen), std::hash<std::size_t>{}(index));
    }
}
