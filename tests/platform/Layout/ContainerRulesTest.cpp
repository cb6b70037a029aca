// Scroll views, lists, navigation views, the safe area and hit testing, laid
// out as the host lays out a screen.
#include "LayoutFixture.h"

#include <Layout/HitTest.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/List.h>
#include <SwiftUI/NavigationLink.h>
#include <SwiftUI/NavigationView.h>
#include <SwiftUI/ScrollView.h>
#include <SwiftUI/Stack.h>
#include <SwiftUI/Text.h>

#include <gtest/gtest.h>

using namespace SwiftUI;
using Layout::Rect;

namespace {

// Ten lines alternating "aaaa" and "bb" (40 and 20 wide), stacked leading with the default spacing
// of 8, give 10 x 22 + 9 x 8 = 292 high and 40 wide: the content the scroll tests move.
View tenTexts() {
    ViewList texts;
    for (int i = 0; i < 10; ++i)
        texts.push_back(Text(i % 2 ? "bb" : "aaaa"));
    return VStack(HorizontalAlignment::leading, std::nullopt, texts);
}

// The page's text is content child 0 of node "0", and the toolbar items follow it as carried views
// in the order given, so "0.1" is "Done" and "0.2" is "Help".
View titledPage() {
    return VStack({Text("Page")})
        .navigationTitle("Title")
        .toolbar({{ToolbarItemPlacement::navigationBarTrailing, Button("Done", {})},
                  {ToolbarItemPlacement::navigationBarLeading, Button("Help", {})}});
}

// The second row's text can be swapped for a long one to test a row that wraps.
View twoRows(const char* second = "Row two") {
    return List({NavigationLink(Text("One"), Text("Row one")), NavigationLink(Text("Two"), Text(second))});
}

View manyRows() {
    ViewList rows;
    for (int i = 0; i < 15; ++i)
        rows.push_back(NavigationLink(Text("Page"), Text("Row")));
    return List(rows); // 35 + 15 x 44 + 35 = 730 high
}

} // namespace

// On 844 high with 47 above and 34 below, the safe area is 844 - 47 - 34 = 763 high from y 47, so
// the 20 x 22 text sits at x (390 - 20) / 2 = 185 and y 47 + (763 - 22) / 2 = 417.5.
TEST(RootLayout, IsOfferedTheSafeAreaAndCentredInIt) {
    LaidOut laid(Text("ab"), Layout::Size{390, 844}, {47, 0, 34, 0});
    EXPECT_EQ(laid.frame(""), (Rect{185, 417.5, 20, 22}));
    EXPECT_EQ(laid.result().safeBounds, (Rect{0, 47, 390, 763}));
}

TEST(ScrollViewLayout, ContentAtItsIdealHeightMovedByTheOffsetKeptInRange) {
    LaidOut laid(ScrollView(tenTexts()), Layout::Size{200, 100});
    EXPECT_EQ(laid.frame(""), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(laid.frame("0"), (Rect{80, 0, 40, 292})); // 10 lines of 22, 9 spacings of 8, centred across
    struct Offset {
        double set, used;
    };
    // The offset is clamped to 0 through 292 - 100 = 192, so 1000 gives 192 and -20 gives 0, and
    // the content moves up by the clamped value.
    for (auto [set, used] : {Offset{50, 50}, Offset{1000, 192}, Offset{-20, 0}}) {
        setScrollOffset(laid.node(""), set);
        laid.relayout();
        EXPECT_EQ(laid.frame("0").y, -used) << "offset " << set;
        EXPECT_EQ(laid.result().scroll(laid.node(""))->maxOffset, 192);
    }
}

TEST(ListLayout, InsetSectionWithRowsAtLeast44High) {
    std::string longRow(40, 'x'); // 400 points: wraps inside the 294 left for the text
    longRow[20] = ' ';
    LaidOut laid(twoRows(longRow.c_str()), Layout::Size{390, 600});
    // The section is inset 20 from each side (390 - 40 = 350 wide) from y 35; a one-line row keeps
    // the 44 minimum, and its 70-wide text sits 20 into the row and (44 - 22) / 2 = 11 down.
    EXPECT_EQ(laid.frame("0"), (Rect{20, 35, 350, 44}));
    EXPECT_EQ(laid.frame("0.0"), (Rect{40, 46, 70, 22}));
    EXPECT_EQ(laid.frame("1"), (Rect{20, 79, 350, 66})); // two lines of 22 and 11 above and below
    // The section spans both rows: 44 + 66 = 110.
    EXPECT_EQ(laid.result().list(laid.node(""))->section, (Rect{20, 35, 350, 110}));
}

TEST(NavigationLayout, BarHoldsTitleAndItemsAndThePageFillsTheRest) {
    LaidOut laid(NavigationView(titledPage()), Layout::Size{390, 600});
    auto* bar = laid.result().bar(laid.node(""));
    ASSERT_TRUE(bar);
    // The bar is the fixture's navigationBarHeight of 44; the 50-wide "Title" is centred in it at
    // (390 - 50) / 2 = 170 and (44 - 22) / 2 = 11.
    EXPECT_EQ(bar->bar, (Rect{0, 0, 390, 44}));
    ASSERT_TRUE(bar->title);
    EXPECT_EQ(*bar->title, (Rect{170, 11, 50, 22}));
    EXPECT_FALSE(bar->backControl);
    EXPECT_EQ(laid.frame("0.1"), (Rect{334, 11, 40, 22})); // "Done", 16 from the trailing edge
    EXPECT_EQ(laid.frame("0.2"), (Rect{16, 11, 40, 22}));  // "Help", 16 from the leading edge
    // The page fills the 556 below the bar, so its text is at (390 - 40) / 2 = 175 and 44 + (556 -
    // 22) / 2 = 311.
    EXPECT_EQ(laid.frame("0.0"), (Rect{175, 311, 40, 22}));
}

TEST(NavigationLayout, PushedPageGetsABackControlTitledByThePageBelow) {
    LaidOut laid(NavigationView(titledPage()), Layout::Size{390, 600});
    // The pushed page becomes child "1" of the navigation view; only relayout makes the result
    // show it.
    setPushedPages(laid.node(""), {Text("Detail")});
    laid.relayout();
    auto* bar = laid.result().bar(laid.node(""));
    ASSERT_TRUE(bar && bar->backControl);
    EXPECT_EQ(bar->backText, "Title");
    EXPECT_EQ(bar->backChevron.x, 8);
    EXPECT_FALSE(bar->title);
    EXPECT_EQ(laid.result().frame(laid.node("0")), nullptr); // the page below is not laid out
    EXPECT_EQ(laid.frame("1"), (Rect{165, 311, 60, 22}));
}

TEST(HitTesting, FindsTheControlOrBackControlUnderAPoint) {
    LaidOut laid(NavigationView(titledPage()), Layout::Size{390, 600});
    auto& root = *laid.graph().root();
    // (350, 20) lies inside "Done", 334 to 374 across and 11 to 33 down, and (20, 20) inside
    // "Help"; the page's text at (195, 300) is no control, so that result tests false.
    EXPECT_EQ(Layout::hitTest(laid.result(), root, {350, 20}).control, &laid.node("0.1"));
    EXPECT_EQ(Layout::hitTest(laid.result(), root, {20, 20}).control, &laid.node("0.2"));
    EXPECT_FALSE(Layout::hitTest(laid.result(), root, {195, 300}));

    setPushedPages(laid.node(""), {Text("Detail")});
    laid.relayout();
    auto back = Layout::hitTest(laid.result(), root, {20, 20});
    EXPECT_EQ(back.backOf, &root);
    EXPECT_EQ(back.control, nullptr);
}

TEST(HitTesting, RowsScrolledUnderTheBarAreNotTouched) {
    LaidOut laid(NavigationView(manyRows()), Layout::Size{390, 600});
    auto& root = *laid.graph().root();
    auto& list = laid.node("0");
    // Row one starts at 44 + 35 = 79, so y 84 is inside it; the list shows 600 - 44 = 556, leaving
    // 730 - 556 = 174 to scroll.
    EXPECT_EQ(Layout::hitTest(laid.result(), root, {100, 44 + 40}).control, &laid.node("0.0"));
    EXPECT_EQ(Layout::scrollerAt(laid.result(), root, {100, 300}), &list);
    EXPECT_EQ(laid.result().scroll(list)->maxOffset, 730 - 556);

    // 60 lies within 0 to 174, so it is used as given: row one moves to y 19 and spans 19 to 63
    // while the bar covers 0 to 44, so a touch at 30 lands on the bar and one at 50 on the row.
    setScrollOffset(list, Layout::scrolledOffset(laid.result(), list, 60));
    laid.relayout();
    EXPECT_EQ(laid.frame("0.0").y, 44 + 35 - 60); // partly under the bar
    EXPECT_FALSE(Layout::hitTest(laid.result(), root, {100, 30}));
    EXPECT_EQ(Layout::hitTest(laid.result(), root, {100, 50}).control, &laid.node("0.0"));
}

TEST(HitTesting, ScrollingStopsAtTheContentsEnds) {
    LaidOut laid(ScrollView(tenTexts()), Layout::Size{200, 100});
    auto& scroll = laid.node("");
    // Starting at offset 0, each request is clamped to 0 through 292 - 100 = 192.
    EXPECT_EQ(Layout::scrolledOffset(laid.result(), scroll, -30), 0);
    EXPECT_EQ(Layout::scrolledOffset(laid.result(), scroll, 150), 150);
    EXPECT_EQ(Layout::scrolledOffset(laid.result(), scroll, 500), 192);
}

TEST(ScrollViewLayout, ShowsContentOnUnderTheHomeIndicatorButEndsAboveIt) {
    // The safe area is 281 - 47 - 34 = 200 high, the scroll view's frame; its viewport runs on to
    // the screen's bottom, 281 - 47 = 234, and at the end offset of 92 the content's bottom, 47 +
    // 292 - 92 = 247, meets the safe area's bottom.
    LaidOut laid(ScrollView(tenTexts()), Layout::Size{200, 281}, {47, 0, 34, 0});
    auto* scroll = laid.result().scroll(laid.node(""));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(laid.frame(""), (Rect{0, 47, 200, 200}));
    EXPECT_EQ(scroll->viewport, (Rect{0, 47, 200, 234})) << "down to the screen's edge";
    EXPECT_EQ(scroll->maxOffset, 292 - 200) << "scrolled to its end, the content ends on the safe area";
}
