// What the display list draws for laid-out trees: order, colours, pressed
// looks and the parts lists and navigation bars add.
#include "platform/Layout/LayoutFixture.h"

#include <Render/DisplayListBuilder.h>
#include <Render/DisplayListText.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/ButtonStyle.h>
#include <SwiftUI/List.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/NavigationLink.h>
#include <SwiftUI/NavigationView.h>
#include <SwiftUI/RoundedRectangle.h>
#include <SwiftUI/Stack.h>
#include <SwiftUI/Text.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace SwiftUI;
using namespace Render;

namespace {

// One line per item, in drawing order, without geometry: texts and symbols by
// content, everything by its literal colour (RGBA bytes, then alpha).
std::vector<std::string> describe(const DisplayList& list) {
    std::vector<std::string> out;
    for (auto& item : list.items) {
        std::ostringstream line;
        if (auto* t = std::get_if<DrawText>(&item))
            line << "text " << t->text << " " << t->style.font.name() << (t->style.italic ? " italic " : " ")
                 << toText(t->color);
        else if (auto* s = std::get_if<DrawSymbol>(&item))
            line << "symbol " << s->name << " " << toText(s->color);
        else if (auto* r = std::get_if<FillRoundedRect>(&item))
            line << "rounded " << r->radius << (r->continuous ? " continuous " : " ") << toText(r->color);
        else if (auto* f = std::get_if<FillRect>(&item))
            line << "fill " << toText(f->color);
        else if (auto* l = std::get_if<StrokeLine>(&item))
            line << "line " << toText(l->color);
        else if (auto* o = std::get_if<PushOpacity>(&item))
            line << "opacity " << o->opacity;
        else if (std::holds_alternative<PopOpacity>(item))
            line << "end opacity";
        else if (std::holds_alternative<PushClip>(item))
            line << "clip";
        else if (std::holds_alternative<PopClip>(item))
            line << "end clip";
        // An item of any other kind still adds an empty line, so an unexpected item shows as "" in
        // the comparison.
        out.push_back(line.str());
    }
    return out;
}

// No status bar or home indicator: the safe area is empty.
DisplayList drawn(LaidOut& laid) {
    // The screen size matches the 390 by 844 that each table case lays out with.
    ScreenChrome chrome{{{390, 844}, 3, {}, 44}, Layout::Idiom::phone};
    return buildDisplayList(*laid.graph().root(), laid.result(), chrome);
}

struct WhiteOnGray : ButtonStyle {
    // The fill depends on isPressed, so the pressed case expects gray at alpha 0.8 instead of 1,
    // while the label stays white.
    View makeBody(const ButtonStyleConfiguration& c) const override {
        return c.label.foregroundColor(Color::white)
            .background(RoundedRectangle(40, RoundedCornerStyle::continuous)
                            .fill(c.isPressed ? Color::gray.opacity(0.8) : Color::gray));
    }
};

struct Case {
    const char* name;
    std::function<View()> tree;
    std::function<void(LaidOut&)> act; // before drawing; may be empty
    std::vector<std::string> items;
};

// Holds a touch down on the first control of the kind.
template <class Content> void pressFirst(LaidOut& laid) {
    // Assumes at least one match; front() on an empty result is undefined. It lays out again so
    // that the result read by buildDisplayList reflects the pressed state.
    auto found =
        laid.graph().find([](const GraphNode& n) { return n.view().contentAs<Content>() != nullptr; });
    setPressed(*found.front(), true);
    laid.relayout();
}

// Items are in drawing order: backgrounds before their content. A plain button label takes
// 0,122,255 unless a foregroundColor is set. A pressed plain button is wrapped in opacity 0.2, and
// a list draws its backdrop, then a clip, then its rounded section and its rows.
const Case cases[] = {
    {"BackgroundsLieBehindWhatTheyStandBehind",
     [] { return Text("ab").padding(10).background(RoundedRectangle(5).fill(Color::gray)); },
     {},
     {"rounded 5 142,142,147,1", "text ab body 0,0,0,1"}},
    {"TextsKeepTheirFontItalicsAndColour",
     [] { return Text("ab").foregroundColor(Color::secondary).font(Font::callout).italic(); },
     {},
     {"text ab callout italic 60,60,67,0.6"}},
    {"PlainButtonsTintTheirLabelsUnlessAColourIsSet",
     [] {
         return VStack({Button("ab", {}), Button("cd", {}).foregroundColor(Color::secondary)});
     },
     {},
     {"text ab body 0,122,255,1", "text cd body 60,60,67,0.6"}},
    {"PressedPlainButtonDims",
     [] { return Button("ab", {}); },
     pressFirst<ButtonContent>,
     {"opacity 0.2", "text ab body 0,122,255,1", "end opacity"}},
    {"StyledButtonDrawsItsOwnLookAndItsPressedFill",
     [] { return Button("ab", {}).buttonStyle(WhiteOnGray()); },
     pressFirst<ButtonContent>,
     {"rounded 40 continuous 142,142,147,0.8", "text ab body 255,255,255,1"}},
    {"ListRowsHaveChevronsAndHairlinesBetween",
     [] {
         // Two rows give one hairline: lines go between rows, not after the last one.
         return List({NavigationLink(Text("x"), Text("One")), NavigationLink(Text("y"), Text("Two"))});
     },
     {},
     {"fill 242,242,247,1", "clip", "rounded 10 255,255,255,1", "text One body 0,0,0,1",
      "symbol chevron.right 60,60,67,0.3", "line 60,60,67,0.29", "text Two body 0,0,0,1",
      "symbol chevron.right 60,60,67,0.3", "end clip"}},
    {"PressedRowIsHighlightedBehindItsLabel",
     [] { return List({NavigationLink(Text("x"), Text("One"))}); },
     pressFirst<NavigationLinkContent>,
     {"fill 242,242,247,1", "clip", "rounded 10 255,255,255,1", "fill 209,209,214,1", "text One body 0,0,0,1",
      "symbol chevron.right 60,60,67,0.3", "end clip"}},
    {"NavigationBarDrawsTitleItemsAndBackControl",
     [] {
         // After a detail page is pushed, only that page's content is drawn. The bar shows a back
         // chevron and the previous title "Title" in the tint colour, plus the detail page's own
         // Done button; "Page" is not drawn.
         return NavigationView(
             VStack({Text("Page")})
                 .navigationTitle("Title")
                 .toolbar({{ToolbarItemPlacement::navigationBarTrailing, Button("Done", {})}}));
     },
     [](LaidOut& laid) {
         setPushedPages(
             laid.node(""),
             {Text("Detail").toolbar({{ToolbarItemPlacement::navigationBarTrailing, Button("Done", {})}})});
         laid.relayout();
     },
     {"fill 255,255,255,1", "text Detail body 0,0,0,1", "symbol chevron.left 0,122,255,1",
      "text Title body 0,122,255,1", "text Done body 0,122,255,1"}},
};

// A failing case names itself, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DisplayListItems : public testing::TestWithParam<Case> {};

// act is an empty std::function for cases that draw the tree as first laid out.
TEST_P(DisplayListItems, AreDrawnInOrder) {
    const Case& c = GetParam();
    LaidOut laid(c.tree(), Layout::Size{390, 844});
    if (c.act) c.act(laid);
    DisplayList list = drawn(laid);
    // Streaming the list prints every item with its geometry when the short descriptions differ.
    EXPECT_EQ(describe(list), c.items) << list;
}

// The generator uses Case::name, so every name must be unique and may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DisplayListItems, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

TEST(DisplayListChrome, StatusBarOnTopInPortraitOnlyAndTheHomeIndicatorLast) {
    LaidOut laid(Text("ab"), Layout::Size{390, 844});
    struct Row {
        Layout::Size screen;
        bool hasTime;
        const char* homeIndicator; // 134 wide, 8 above the bottom edge, centred
    };
    // The home indicator is centred and 8 above the bottom: portrait x = (390 - 134) / 2 = 128 and
    // y = 844 - 8 - 5 = 831; landscape x = (844 - 134) / 2 = 355 and y = 390 - 8 - 5 = 377.
    for (auto [screen, hasTime, homeIndicator] :
         {Row{{390, 844}, true, "rounded [128, 831, 134, 5] radius 2.5 0,0,0,1"},
          Row{{844, 390}, false, "rounded [355, 377, 134, 5] radius 2.5 0,0,0,1"}}) {
        // Unlike drawn(), the chrome comes from deviceMetrics for the given screen, so the status
        // bar and home indicator appear.
        ScreenChrome chrome{Layout::deviceMetrics(Layout::Idiom::phone, screen), Layout::Idiom::phone};
        DisplayList list = buildDisplayList(*laid.graph().root(), laid.result(), chrome);
        auto items = describe(list);
        EXPECT_EQ(items.front(), "text ab body 0,0,0,1");
        // The clock text appears once in portrait and never in landscape.
        EXPECT_EQ(std::count(items.begin(), items.end(), "text 9:41 headline 0,0,0,1"), hasTime ? 1 : 0);
        std::ostringstream last;
        // Streaming one item gives its full form, with geometry and radius, which the short
        // description leaves out.
        last << list.items.back();
        EXPECT_EQ(last.str(), homeIndicator);
    }
}

} // namespace
