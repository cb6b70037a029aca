/*
 * Tests the Troubleshooting section: a stack-style navigation view whose page holds a list of four
 * links and a Done button, each row pushing the help page of its own case with a back control
 * titled after the list, and Done returning to the menu with nothing left pushed when the section
 * is entered again. The helpers reach the section from the menu, find the navigation node in the
 * live view graph, and read the case of the page on screen.
 */
#include "ScreenTestSupport.h"
#include "TroubleDetailView.h"

#include <SwiftUI/Navigation.h>
#include <SwiftUI/NavigationView.h>

#include <gtest/gtest.h>

using namespace Quillbarrow;
using namespace SwiftUI;

namespace {

// Same order as the TroubleCase array in EachRowPushesTheHelpPageOfItsOwnCase, which is paired
// with these by index.
const std::vector<std::string> rowTexts{"Safari extension is greyed out", "Quillbarrow Doesn't Working",
                                        "Specific Feature Doesn't Working", "Other"};

void launchToTrouble(AppHarness& app) {
    launchToMenu(app);
    if (!app.tap("Troubleshooting")) throw std::runtime_error("no Troubleshooting entry");
}

// The first NavigationView the graph's find returns; throws when there is none.
GraphNode& navigationNode(AppHarness& app) {
    auto found = app.graph().find([](const GraphNode& n) { return n.view().type() == "NavigationView"; });
    if (found.empty()) throw std::runtime_error("no navigation view on screen");
    return *found.front();
}

// The case of the help page on screen.
std::optional<TroubleCase> caseOnScreen(AppHarness& app) {
    auto pages = app.graph().find([](const GraphNode& n) { return n.view().type() == "TroubleDetailView"; });
    // Zero pages, or more than one, give nullopt, so a page left behind on the stack fails the
    // comparison.
    if (pages.size() != 1) return std::nullopt;
    // The node was matched by its type name, and its content is read as the TroubleDetailView
    // inside a CompositeContent.
    auto* content = pages[0]->view().contentAs<CompositeContent>();
    return static_cast<const TroubleDetailView*>(content->value.get())->troubleCase;
}

} // namespace

TEST(Trouble, ListOfFourRowsUnderItsTitleWithDone) {
    AppHarness app;
    launchToTrouble(app);
    auto navigation = firstOfType(app.dump(), "NavigationView");
    EXPECT_EQ(modifierText(navigation), "navigationViewStyle(style: StackNavigationViewStyle)");
    auto page = navigation["children"][0];
    EXPECT_EQ(nodeSummary(page), "VStack navigationTitle(title: Troubleshooting) "
                                 "navigationBarTitleDisplayMode(mode: inline) "
                                 "toolbar(placements: [\"navigationBarTrailing\"])");
    EXPECT_EQ(page["alignment"], "center");
    EXPECT_EQ(childSummaries(page), std::vector<std::string>{"List"});
    auto list = page["children"][0];
    EXPECT_EQ(list["style"], "DefaultListStyle");
    ASSERT_EQ(list["children"].size(), rowTexts.size());
    for (std::size_t i = 0; i < rowTexts.size(); ++i) {
        auto row = list["children"][i];
        EXPECT_EQ(nodeSummary(row), "NavigationLink");
        EXPECT_EQ(row["destination"], "TroubleDetailView");
        EXPECT_EQ(childSummaries(row), std::vector<std::string>{"Text \"" + rowTexts[i] + "\""});
    }
    // Done is carried in the third modifier, the toolbar, not among the page's children.
    auto done = page["modifiers"][2]["content"][0];
    EXPECT_EQ(nodeSummary(done), "Button");
    EXPECT_EQ(childSummaries(done), std::vector<std::string>{"HStack"});
    EXPECT_EQ(childSummaries(done["children"][0]), std::vector<std::string>{"Text \"Done\""});
    // At the list itself the bar shows the title inline, one trailing item and no back control.
    NavigationBar bar = navigationBar(navigationNode(app));
    EXPECT_EQ(bar.title, "Troubleshooting");
    EXPECT_EQ(bar.displayMode, NavigationBarTitleDisplayMode::inline_);
    ASSERT_EQ(bar.items.size(), 1u);
    EXPECT_EQ(bar.items[0].placement, ToolbarItemPlacement::navigationBarTrailing);
    EXPECT_FALSE(bar.hasBackControl);
}

TEST(Trouble, EachRowPushesTheHelpPageOfItsOwnCase) {
    AppHarness app;
    launchToTrouble(app);
    const TroubleCase cases[] = {TroubleCase::grey, TroubleCase::quillbarrow, TroubleCase::feature,
                                 TroubleCase::other};
    for (std::size_t i = 0; i < rowTexts.size(); ++i) {
        SCOPED_TRACE(rowTexts[i]);
        ASSERT_TRUE(app.tap(rowTexts[i]));
        EXPECT_EQ(app.screen(), "MainIOSView TroubleIOSView TroubleDetailView");
        EXPECT_EQ(caseOnScreen(app), cases[i]);
        NavigationBar bar = navigationBar(navigationNode(app));
        EXPECT_EQ(bar.title, std::nullopt);
        EXPECT_TRUE(bar.hasBackControl);
        EXPECT_EQ(bar.backTitle, "Troubleshooting");
        ASSERT_EQ(bar.items.size(), 1u);
        EXPECT_EQ(bar.items[0].node->labelText(), "Done");
        // Each page is popped and the app settled before the next row is tapped, so every row is
        // pushed from the list.
        ASSERT_TRUE(navigateBack(app.graph()));
        app.settle();
        EXPECT_EQ(app.screen(), "MainIOSView TroubleIOSView");
    }
}

TEST(Trouble, DoneLeavesTheSectionAndReenteringShowsTheList) {
    struct Case {
        const char* name;
        bool fromGuide;     // entered through "Having Troubles?" on a first run
        const char* pushed; // the row open when leaving, or none
    };
    for (const Case& c :
         std::vector<Case>{{"list", false, nullptr},
                           {"help page", false, "Other"},
                           {"from the guide", true, nullptr},
                           {"help page from the guide", true, "Quillbarrow Doesn't Working"}}) {
        SCOPED_TRACE(c.name);
        AppHarness app;
        // The guide cases launch without finishing setup and enter through "Having Troubles?"
        // instead of the menu.
        if (c.fromGuide) {
            ASSERT_EQ(app.launch(), "");
            ASSERT_TRUE(app.tap("Having Troubles?"));
        } else {
            launchToTrouble(app);
        }
        if (c.pushed) {
            ASSERT_TRUE(app.tap(c.pushed));
        }
        ASSERT_TRUE(app.tap("Done"));
        EXPECT_EQ(app.screen(), "MainIOSView MenuIOSView");
        ASSERT_TRUE(app.tap("Troubleshooting"));
        EXPECT_EQ(app.screen(), "MainIOSView TroubleIOSView");
        // Entering again after Done shows the list with no pushed pages, even when a help page was
        // open on leaving.
        EXPECT_TRUE(pushedPages(navigationNode(app)).empty());
    }
}
