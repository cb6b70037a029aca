/*
 * Tests the help page opened from each row of the Troubleshooting list: its scroll view with a
 * Done toolbar button, the padded leading column inside it, the recheck and image rows of the
 * second row's page, and where its Setup Guide and Done buttons lead. openPage launches onto the
 * menu, taps through to the page and returns its dump node for the checks.
 */
#include "ScreenTestSupport.h"
#include "SettingKey.h"

#include <gtest/gtest.h>

using namespace Quillbarrow;

namespace {

// Row labels in list order; rows[1] is the page with the recheck and image rows.
const char* const rows[] = {"Safari extension is greyed out", "Quillbarrow Doesn't Working",
                            "Specific Feature Doesn't Working", "Other"};

Json openPage(AppHarness& app, const char* row) {
    launchToMenu(app);
    // Throws instead of asserting because it returns a value; gtest reports the exception as a
    // failure.
    if (!app.tap("Troubleshooting") || !app.tap(row)) throw std::runtime_error("cannot open the help page");
    return firstOfType(app.dump(), "TroubleDetailView");
}

} // namespace

TEST(TroubleDetail, EveryPageScrollsALeadingColumnPaddedTwiceOnTop) {
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        AppHarness app;
        // The toolbar button sits in the scroll view's first modifier's content, not among its
        // children; a padding length of null means the default amount.
        auto scroll = openPage(app, row)["children"][0];
        EXPECT_EQ(nodeSummary(scroll), "ScrollView toolbar(placements: [\"navigationBarTrailing\"])");
        EXPECT_EQ(scroll["axis"], "vertical");
        EXPECT_EQ(scroll["showsIndicators"], true);
        auto done = scroll["modifiers"][0]["content"][0];
        EXPECT_EQ(nodeSummary(done), "Button");
        EXPECT_EQ(childSummaries(done), std::vector<std::string>{"HStack"});
        EXPECT_EQ(dumpTexts(done), std::vector<std::string>{"Done"});
        auto column = scroll["children"][0];
        EXPECT_EQ(nodeSummary(column),
                  "VStack padding(edges: all, length: null) padding(edges: top, length: null)");
        EXPECT_EQ(column["alignment"], "leading");
        EXPECT_EQ(column["spacing"], nullptr);
    }
}

TEST(TroubleDetail, RecheckAndImageRowsOfTheQuillbarrowPage) {
    AppHarness app;
    // The recheck row is the column's third child and the image row its seventh.
    auto column = openPage(app, rows[1])["children"][0]["children"][0];
    auto recheck = column["children"][2];
    EXPECT_EQ(recheck["type"], "HStack");
    EXPECT_EQ(recheck["alignment"], "center");
    EXPECT_EQ(childSummaries(recheck), (std::vector<std::string>{"Text \"2. Recheck\"", "Button"}));
    EXPECT_EQ(childSummaries(recheck["children"][1]), std::vector<std::string>{"Text \"Setup Guide\""});
    auto image = column["children"][6];
    EXPECT_EQ(image["type"], "HStack");
    EXPECT_EQ(childSummaries(image),
              (std::vector<std::string>{"Spacer",
                                        "Image resizable(capInsets: [0,0,0,0], resizingMode: stretch) "
                                        "aspectRatio(contentMode: fit, ratio: null) "
                                        "frame(alignment: center, height: null, width: 300.0)",
                                        "Spacer"}));
    EXPECT_EQ(image["children"][1]["asset"], "iosTrouble");
}

// Each case starts a fresh app, and after either button the setup flag still reads true.
TEST(TroubleDetail, SetupGuideOpensTheGuideAndDoneTheMenu) {
    for (auto [button, shown] :
         {std::pair{"Setup Guide", "InstallationIOSView"}, std::pair{"Done", "MenuIOSView"}}) {
        SCOPED_TRACE(button);
        AppHarness app;
        openPage(app, rows[1]);
        ASSERT_TRUE(app.tap(button));
        EXPECT_EQ(app.screen(), std::string("MainIOSView ") + shown);
        EXPECT_EQ(storedBool(app.defaults(), SettingKey::setupGuideIsShowed), true);
    }
}
