// Each view and modifier rule as a table of {tree, proposal, expected frames},
// texts 10 points a character (body lines 22, title 34, title3 25).
#include "LayoutFixture.h"

#include <AVKit/VideoPlayer.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/Image.h>
#include <SwiftUI/Label.h>
#include <SwiftUI/RoundedRectangle.h>
#include <SwiftUI/Spacer.h>
#include <SwiftUI/Stack.h>
#include <SwiftUI/Text.h>

#include <gtest/gtest.h>

#include <functional>

using namespace SwiftUI;
using Layout::ProposedSize;
using Layout::Rect;
using Layout::Size;

namespace {

// One row of the table: the tree is built anew for each run, the root's size is checked, and each
// listed path, in LaidOut's "path@n" form, must have exactly the given frame.
struct Case {
    const char* name;
    std::function<View()> tree;
    ProposedSize proposal;
    Size size; // the root's
    std::vector<std::pair<const char*, Rect>> frames;
};

// Neither length is offered, so each view reports its ideal size.
const ProposedSize ideal{};

// The 200 x 100 "Pic" asset, made to stretch to what it is offered.
View picture() {
    return Image("Pic").resizable();
}

// The names become test names, so each must be unique and made only of letters, digits and
// underscores.
const Case cases[] = {
    {"TextIsOneLineAtItsIdeal", [] { return Text("Hello"); }, ideal, {50, 22}, {}},
    {"TextWrapsAtWordsToTheOfferedWidth", [] { return Text("aaa bbb ccc"); }, {75, {}}, {70, 44}, {}},
    {"TextLinesFollowTheFont", [] { return Text("Hi").font(Font::title); }, ideal, {20, 34}, {}},
    {"VStackCentresWithDefaultSpacing",
     [] {
         return VStack({Text("aaaa"), Text("bb")});
     },
     ideal,
     {40, 52},
     {{"0", {0, 0, 40, 22}}, {"1", {10, 30, 20, 22}}}},
    {"VStackLeadingWithGivenSpacing",
     [] {
         return VStack(HorizontalAlignment::leading, 20, {Text("aaaa"), Text("bb")});
     },
     ideal,
     {40, 64},
     {{"1", {0, 42, 20, 22}}}},
    {"HStackCentresVertically",
     [] {
         // The title line is 34 high, so "cd" sits (34 - 22) / 2 = 6 down and 20 + 8 = 28 across.
         return HStack({Text("ab").font(Font::title), Text("cd")});
     },
     ideal,
     {48, 34},
     {{"1", {28, 6, 20, 22}}}},
    {"HStackSpacerTakesTheFreeWidth",
     [] {
         // Of 200, the texts take 40 and two spacings 16, leaving 144 for the spacer, which has no
         // height and is centred at y 11.
         return HStack({Text("ab"), Spacer(), Text("cd")});
     },
     {200, 100},
     {200, 22},
     {{"0", {0, 0, 20, 22}}, {"1", {28, 11, 144, 0}}, {"2", {180, 0, 20, 22}}}},
    {"VStackSpacersShareTheFreeHeight",
     [] {
         // 300 - 22 - 2 x 8 = 262 is shared as 131 per spacer; the text starts at 131 + 8 = 139
         // and the second spacer at 139 + 22 + 8 = 169.
         return VStack({Spacer(), Text("ab"), Spacer()});
     },
     {100, 300},
     {20, 300},
     {{"0", {10, 0, 0, 131}}, {"1", {0, 139, 20, 22}}, {"2", {10, 169, 0, 131}}}},
    {"SpacerKeepsItsMinimumLength",
     [] {
         return HStack({Text("ab"), Spacer(50)});
     },
     ideal,
     {78, 22},
     {}},
    {"LeastFlexibleChildIsServedFirst",
     [] {
         // "bb" gets its 20 first, leaving 100 - 20 - 8 = 72 for the 90-point first text, which
         // wraps into two 40-wide lines: 40 + 8 + 20 = 68 wide and 44 high.
         return HStack({Text("aaaa aaaa"), Text("bb")});
     },
     {100, {}},
     {68, 44},
     {{"0", {0, 0, 40, 44}}, {"1", {48, 11, 20, 22}}}},
    {"EmptyViewsTakeNoSpaceNorSpacing",
     [] {
         // Had the empty view taken a spacing, the third text would start at 38, not 22 + 8 = 30.
         return VStack({Text("ab"), View(), Text("cd")});
     },
     ideal,
     {20, 52},
     {{"2", {0, 30, 20, 22}}}},
    {"DefaultPaddingIs16OnEveryEdge",
     [] { return Text("ab").padding(); },
     ideal,
     {52, 54},
     {{"@0", {16, 16, 20, 22}}}},
    {"PaddingPerEdgeInTheOrderApplied",
     [] { return Text("ab").padding(Edge::bottom, 5).padding(Edge::horizontal, 20); },
     ideal,
     {60, 27},
     {{"@0", {20, 0, 20, 22}}, {"@1", {20, 0, 20, 27}}}},
    {"PaddingShrinksTheProposal",
     [] { return Text("aaa bbb").padding(20); },
     {100, {}},
     {70, 84},
     {{"@0", {20, 20, 30, 44}}}},
    {"FrameReportsItsLengthsAndCentres",
     [] { return Text("ab").frame(100, 50); },
     ideal,
     {100, 50},
     {{"@0", {40, 14, 20, 22}}}},
    {"FrameWithOneLengthPassesTheOther",
     [] { return Text("ab").frame(100, std::nullopt, Alignment::leading); },
     ideal,
     {100, 22},
     {{"@0", {0, 0, 20, 22}}}},
    {"ImageIsItsAssetsSize", [] { return Image("Pic"); }, {50, 50}, {200, 100}, {}},
    {"MissingAssetTakesNoSpace", [] { return Image("Nothing"); }, ideal, {0, 0}, {}},
    {"ResizableImageTakesTheFrame",
     [] { return picture().frame(90, 90).padding(Edge::bottom, 5); },
     ideal,
     {90, 95},
     {{"@0", {0, 0, 90, 90}}}},
    {"AspectFitInsideAProposal",
     [] { return picture().aspectRatio(std::nullopt, ContentMode::fit); },
     {100, 100},
     {100, 50},
     {}},
    {"AspectFillAroundAProposal",
     [] { return picture().aspectRatio(std::nullopt, ContentMode::fill); },
     {100, 100},
     {200, 100},
     {}},
    {"AspectFitFromAWidthOnlyCentredBySpacers",
     [] {
         // The frame fixes the width at 300 and the 2:1 fit gives 150 high; the spacers split 400
         // - 300 - 16 = 84 into 42 each, so the picture starts at 50 and the second spacer at 358.
         return HStack({Spacer(),
                        picture().aspectRatio(std::nullopt, ContentMode::fit).frame(300, std::nullopt),
                        Spacer()});
     },
     {400, {}},
     {400, 150},
     {{"0", {0, 75, 42, 0}}, {"1", {50, 0, 300, 150}}, {"2", {358, 75, 42, 0}}}},
    {"BackgroundTakesTheSizeOfTheViewInFront",
     [] { return Text("ab").padding(10).background(RoundedRectangle(5)); },
     ideal,
     {40, 42},
     {{"0", {0, 0, 40, 42}}, {"@0", {10, 10, 20, 22}}}},
    {"LabelSetsItsIconBesideItsTitle",
     [] { return Label("ab", "gear").font(Font::title3); },
     ideal,
     {50, 25},
     {{"0", {0, 1.5, 22, 22}}, {"1", {30, 0, 20, 25}}}},
    {"ButtonIsAsBigAsItsLabel", [] { return Button("ab", {}); }, ideal, {20, 22}, {{"0", {0, 0, 20, 22}}}},
    // No movie there: no controls either.
    {"PlayerTakesTheProposal",
     [] {
         // The player takes all 358 offered across and the frame's 500 down.
         return VideoPlayer(std::make_shared<AVPlayer>(*URL::fromString("file:///movie.m4v")))
             .frame(std::nullopt, 500);
     },
     {358, {}},
     {358, 500},
     {}},
};

// A failing case names itself, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ViewRules : public testing::TestWithParam<Case> {};

TEST_P(ViewRules, LayOutAsTheTableSays) {
    const Case& c = GetParam();
    // c.tree() builds a new view for this run, so no case sees another's tree.
    LaidOut laid(c.tree(), c.proposal);
    EXPECT_EQ(laid.rootSize(), c.size);
    // Only listed paths are checked; a row with no frames tests the root's size alone.
    for (auto& [path, expected] : c.frames)
        EXPECT_EQ(laid.frame(path), expected) << "at " << path;
}

// Each instance is named after its case rather than its index.
INSTANTIATE_TEST_SUITE_P(Table, ViewRules, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

} // namespace

namespace Layout {
// Lets gtest print a failing size as "w x h"; being in Layout, it is found by argument-dependent
// lookup.
inline void PrintTo(const Size& s, std::ostream* out) {
    *out << s.width << " x " << s.height;
}
} // namespace Layout
