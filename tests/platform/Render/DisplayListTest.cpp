// What the display list draws for laid-out trees: order, colours, pressed
// looks and the parts lists and navigation bars add.
#include "platform/Layout/LayoutFixture.h"

#include <Render/DisplayListBuilder.h>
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

std::string colorName(const RGBA& c) {
    const std::pair<const char*, RGBA> known[] = {
        {"black", RGBA::of(Color::black)},         {"white", RGBA::of(Color::white)},
        {"gray", RGBA::of(Color::gray)},           {"gray80", RGBA::of(Color::gray.opacity(0.8))},
        {"secondary", RGBA::of(Color::secondary)}, {"tint", Palette::tint},
        {"grouped", Palette::groupedBackground},   {"separator", Palette::separator},
        {"disclosure", Palette::disclosure},       {"highlight", Palette::rowHighlight}};
    for (auto& [name, color] : known)
        if (color == c) return name;
    return "other";
}

// One line per item, in drawing order; texts and symbols by content and colour.
std::vector<std::string> describe(const DisplayList& list) {
    std::vector<std::string> out;
    for (auto& item : list.items) {
        std::ostringstream line;
        if (auto* t = std::get_if<DrawText>(&item))
            line << "text " << t->text << " " << t->style.font.name() << (t->style.italic ? " italic " : " ")
                 << colorName(t->color);
        else if (auto* s = std::get_if<DrawSymbol>(&item))
            line << "symbol " << s->name << " " << colorName(s->color);
        else if (auto* r = std::get_if<FillRoundedRect>(&item))
            line << "rounded " << r->radius << (r->continuous ? " continuous " : " ") << colorName(r->color);
        else if (auto* f = std::get_if<FillRect>(&item))
            line << "rect " << colorName(f->color);
        else if (auto* l = std::get_if<StrokeLine>(&item))
            line << "line " << colorName(l->color);
        else if (auto* o = std::get_if<PushOpacity>(&item))
            line << "opacity " << o->opacity;
        else if (std::holds_alternative<PopOpacity>(item))
            line << "end opacity";
        else if (std::holds_alternative<PushClip>(item))
            line << "clip";
        else if (std::holds_alternative<PopClip>(item))
            line << "end clip";
        out.push_back(line.str());
    }
    return out;
}

// No status bar or home indicator: the safe area is empty.
std::vector<std::string> drawn(LaidOut& laid) {
    ScreenChrome chrome{{{390, 844}, 3, {}, 44}, Layout::Idiom::phone};
    return describe(buildDisplayList(*laid.graph().root(), laid.result(), chrome));
}

struct WhiteOnGray : ButtonStyle {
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

void pressFirstButton(LaidOut& laid) {
    auto buttons = laid.graph().find([](const GraphNode& n) { return n.view().contentAs<ButtonContent>(); });
    setPressed(*buttons.front(), true);
    laid.relayout();
}

const Case cases[] = {
    {"BackgroundsLieBehindWhatTheyStandBehind",
     [] { return Text("ab").padding(10).background(RoundedRectangle(5).fill(Color::gray)); },
     {},
     {"rounded 5 gray", "text ab body black"}},
    {"TextsKeepTheirFontItalicsAndColour",
     [] { return Text("ab").foregroundColor(Color::secondary).font(Font::callout).italic(); },
     {},
     {"text ab callout italic secondary"}},
    {"PlainButtonsTintTheirLabelsUnlessAColourIsSet",
     [] {
         return VStack({Button("ab", {}), Button("cd", {}).foregroundColor(Color::secondary)});
     },
     {},
     {"text ab body tint", "text cd body secondary"}},
    {"PressedPlainButtonDims",
     [] { return Button("ab", {}); },
     pressFirstButton,
     {"opacity 0.2", "text ab body tint", "end opacity"}},
    {"StyledButtonDrawsItsOwnLookAndItsPressedFill",
     [] { return Button("ab", {}).buttonStyle(WhiteOnGray()); },
     pressFirstButton,
     {"rounded 40 continuous gray80", "text ab body white"}},
    {"ListRowsHaveChevronsAndHairlinesBetween",
     [] {
         return List({NavigationLink(Text("x"), Text("One")), NavigationLink(Text("y"), Text("Two"))});
     },
     {},
     {"rect grouped", "clip", "rounded 10 white", "text One body black", "symbol chevron.right disclosure",
      "line separator", "text Two body black", "symbol chevron.right disclosure", "end clip"}},
    {"NavigationBarDrawsTitleItemsAndBackControl",
     [] {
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
     {"rect white", "text Detail body black", "symbol chevron.left tint", "text Title body tint",
      "text Done body tint"}},
};

class DisplayListItems : public testing::TestWithParam<Case> {};

TEST_P(DisplayListItems, AreDrawnInOrder) {
    const Case& c = GetParam();
    LaidOut laid(c.tree(), Layout::Size{390, 844});
    if (c.act) c.act(laid);
    EXPECT_EQ(drawn(laid), c.items);
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayListItems, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

TEST(DisplayListChrome, StatusBarOnTopInPortraitOnlyAndTheHomeIndicatorLast) {
    LaidOut laid(Text("ab"), Layout::Size{390, 844});
    for (auto [screen, hasTime] :
         {std::pair{Layout::Size{390, 844}, true}, {Layout::Size{844, 390}, false}}) {
        ScreenChrome chrome{Layout::deviceMetrics(Layout::Idiom::phone, screen), Layout::Idiom::phone};
        auto items = describe(buildDisplayList(*laid.graph().root(), laid.result(), chrome));
        EXPECT_EQ(items.front(), "text ab body black");
        EXPECT_EQ(std::count(items.begin(), items.end(), "text 9:41 headline black"), hasTime ? 1 : 0);
        EXPECT_EQ(items.back(), "rounded 2.5 black") << "the home indicator";
    }
}

} // namespace
