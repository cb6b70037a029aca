/*
 * Tests of the gray menu button style. menuButtonBody is checked directly for released and pressed
 * configurations with two fill colours, makeBody is checked to fill with gray, and a running app
 * confirms that pressing a menu entry changes only its background fill in the dump.
 */
#include "MenuGrayButtonStyle.h"
#include "ScreenTestSupport.h"

#include <SwiftUI/Button.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/RoundedRectangle.h>
#include <SwiftUI/Text.h>

#include <gtest/gtest.h>

using namespace Quillbarrow;
using namespace SwiftUI;

TEST(MenuGrayButtonStyle, BackgroundDimsWhilePressedAndTheLabelStaysWhite) {
    struct Case {
        Color fill;
        bool pressed;
        std::string shownName;
        double alpha;
    };
    // Pressing multiplies the fill's alpha by 0.8 and appends ".opacity(0.8)" to its name: gray at
    // 1.0 becomes 0.8, secondary at 0.6 becomes 0.48; released leaves the colour as given.
    for (const Case& c : std::vector<Case>{{Color::gray, false, "gray", 1.0},
                                           {Color::gray, true, "gray.opacity(0.8)", 0.8},
                                           {Color::secondary, true, "secondary.opacity(0.8)", 0.6 * 0.8}}) {
        SCOPED_TRACE(c.shownName);
        View body = MenuGrayButtonStyle::menuButtonBody({Text("Rate"), c.pressed}, c.fill);
        ASSERT_EQ(body.type(), "Text") << "the label itself, not a copy or a wrapper";
        // Exactly two modifiers, in this order: the white foreground colour, then the background.
        ASSERT_EQ(body.modifiers().size(), 2u);
        auto* colour = dynamic_cast<const ForegroundColorModifier*>(body.modifiers()[0].get());
        ASSERT_TRUE(colour);
        EXPECT_EQ(colour->color, Color::white);
        auto* background = dynamic_cast<const BackgroundModifier*>(body.modifiers()[1].get());
        ASSERT_TRUE(background);
        EXPECT_EQ(background->alignment, Alignment::center);
        auto* shape = background->content.contentAs<RoundedRectangleContent>();
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->cornerRadius, 40);
        EXPECT_EQ(shape->style, RoundedCornerStyle::continuous);
        auto* fill = background->content.modifier<FillModifier>();
        ASSERT_TRUE(fill);
        EXPECT_EQ(fill->color.name, c.shownName);
        EXPECT_DOUBLE_EQ(fill->color.alpha, c.alpha);
        // The red component is carried over unchanged; pressing only alters alpha and name.
        EXPECT_EQ(fill->color.red, c.fill.red);
        EXPECT_FALSE(fill->eoFill);
        EXPECT_TRUE(fill->antialiased);
    }
}

TEST(MenuGrayButtonStyle, MakeBodyFillsWithGray) {
    MenuGrayButtonStyle style;
    View body = style.makeBody({Text("Rate"), false});
    EXPECT_EQ(body.modifier<BackgroundModifier>()->content.modifier<FillModifier>()->color, Color::gray);
}

TEST(MenuGrayButtonStyle, PressingAMenuEntryDimsOnlyItsBackground) {
    AppHarness app;
    launchToMenu(app);
    auto* rate = app.graph().control("Rate");
    ASSERT_TRUE(rate);
    // Reads the dump afresh on each call so every check sees the latest settle; returns an empty
    // Json if no Label titled Rate is found.
    auto entry = [&] {
        Json label = firstOfType(app.dump(), "MenuIOSView");
        for (auto& candidate : nodesOfType(label, "Label"))
            if (candidate["title"] == "Rate") return candidate;
        return Json();
    };
    // The Rate label's fifth modifier is the background; its content's first node is the shape,
    // whose first modifier is the fill.
    auto fill = [&] { return entry()["modifiers"][4]["content"][0]["modifiers"][0]["color"]; };
    Json released = entry();
    EXPECT_EQ(fill(), "gray");
    // Presses the control directly, then settles so the new state reaches the dump.
    setPressed(*rate, true);
    app.settle();
    EXPECT_EQ(fill(), "gray.opacity(0.8)");
    EXPECT_EQ(modifierText(entry()), modifierText(released)) << "label, colour and padding unchanged";
    EXPECT_EQ(dumpTexts(entry()), std::vector<std::string>{"Rate"});
    setPressed(*rate, false);
    app.settle();
    EXPECT_EQ(fill(), "gray");
}
