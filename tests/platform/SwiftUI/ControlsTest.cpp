/*
 * Tests individual controls in a GraphFixture. Taps go through fixture.tap. Links open through the
 * environment's openURL, which the fixture records in opened. Results are read from texts() and
 * from graph().dump(), the graph as JSON. The controls covered are links nested in buttons, a
 * button style remade when the pressed state changes, a video player toggled by taps, scroll
 * offset kept per place in the graph, the JSON fields of several primitives, and a label's child
 * order.
 */
#include "GraphFixture.h"

#include <AVKit/VideoPlayer.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/Label.h>
#include <SwiftUI/Link.h>
#include <SwiftUI/List.h>
#include <SwiftUI/Modifiers.h>
#include <SwiftUI/RoundedRectangle.h>
#include <SwiftUI/ScrollView.h>
#include <SwiftUI/Spacer.h>
#include <SwiftUI/Stack.h>
#include <SwiftUI/State.h>
#include <SwiftUI/Text.h>

#include <gtest/gtest.h>

using namespace SwiftUI;

namespace {

// Dims the label's colour while pressed; counts the bodies it makes.
struct DimmingStyle : ButtonStyle {
    // Optional counter; null means bodies are not counted.
    int* bodies = nullptr;
    View makeBody(const ButtonStyleConfiguration& configuration) const override {
        if (bodies) ++*bodies;
        // The pressed colour is gray at opacity 0.5, which the dump shows as "gray.opacity(0.5)".
        return configuration.label.foregroundColor(configuration.isPressed ? Color::gray.opacity(0.5)
                                                                           : Color::gray);
    }
};

URL address(const char* text) {
    return *URL::fromString(text);
}

// Finds nodes whose view type matches and throws unless there is exactly one, so a test never acts
// on the wrong node.
GraphNode& only(GraphFixture& fixture, const std::string& type) {
    auto found = fixture.graph().find([&](const GraphNode& n) { return n.view().type() == type; });
    if (found.size() != 1) throw std::runtime_error("expected one " + type);
    return *found.front();
}

} // namespace

TEST(Controls, LinkOpensItsDestinationThroughTheEnvironment) {
    bool buttonRan = false;
    GraphFixture fixture(VStack({
        Link(address("https://quillbarrow.example/a"), Text("plain")),
        Button([&] { buttonRan = true; }, Link(address("https://quillbarrow.example/b"), Text("inside"))),
    }));
    ASSERT_TRUE(fixture.tap("plain"));
    // "inside" is a Link inside a Button. Its tap opens the Link's address, and the Button's
    // action does not run.
    ASSERT_TRUE(fixture.tap("inside"));
    EXPECT_EQ(fixture.opened,
              (std::vector<std::string>{"https://quillbarrow.example/a", "https://quillbarrow.example/b"}));
    EXPECT_FALSE(buttonRan) << "the innermost control takes the tap";
}

TEST(Controls, StyledButtonIsMadeAgainWhenPressedAndReleased) {
    int bodies = 0;
    auto style = std::make_shared<DimmingStyle>();
    style->bodies = &bodies;
    GraphFixture fixture(Button("Go", [] {}).buttonStyle(std::shared_ptr<const ButtonStyle>(style)));
    // The colour of the first modifier on the button's first child in the dump.
    auto colour = [&] { return fixture.graph().dump()["children"][0]["modifiers"][0]["color"]; };
    GraphNode& button = only(fixture, "Button");
    EXPECT_EQ(colour(), "gray");
    // Press, release, press: each change of the pressed state must remake the body and leave the
    // label text alone.
    for (bool pressed : {true, false, true}) {
        setPressed(button, pressed);
        fixture.update();
        EXPECT_EQ(isPressed(button), pressed);
        EXPECT_EQ(colour(), pressed ? "gray.opacity(0.5)" : "gray");
        EXPECT_EQ(fixture.texts(), (std::vector<std::string>{"Go"})) << "the label stays";
    }
    int before = bodies;
    // Setting the same pressed state again is no change, so the body count must not move.
    setPressed(button, true); // already pressed: nothing to make again
    fixture.update();
    EXPECT_EQ(bodies, before);
}

TEST(Controls, VideoPlayerPlaysOnlyOnceTappedAndTogglesOnEachTap) {
    GraphFixture fixture; // the player posts to the fixture's run loop
    auto movie = URL::fileURLWithPath(appBundlePath() / "iosInstall.m4v");
    auto player = std::make_shared<AVPlayer>(movie);
    fixture.start(VideoPlayer(player));
    auto dumped = [&] { return fixture.graph().dump()["player"]; };
    // Returns whichever of the two control labels is currently in the graph.
    auto middle = [&] { return fixture.graph().control("Play Video") ? "Play Video" : "Pause Video"; };
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(dumped()["url"], movie.absoluteString());
    EXPECT_EQ(dumped()["playing"], false);
    ASSERT_TRUE(fixture.tap("Play Video"));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(dumped()["playing"], true);
    ASSERT_TRUE(fixture.tap("Pause Video"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(middle(), std::string("Play Video"));
}

TEST(Controls, VideoPlayerWithoutAPlayerShowsNoControl) {
    GraphFixture fixture{VideoPlayer(nullptr)};
    EXPECT_TRUE(fixture.texts().empty());
    // With no player there is no control to show, and the dump's player entry is null.
    EXPECT_EQ(fixture.graph().dump()["player"], nullptr);
}

// The swap button flips between a ScrollView and a Text at the same place in the VStack.
TEST(Controls, ScrollOffsetIsStateOfTheScrollViewsPlace) {
    struct Scrolling {
        State<bool> scrolling{true};
        View body() const {
            return VStack(
                {Button("swap", [box = scrolling.projectedValue()] { box.set(!box.wrappedValue()); }),
                 scrolling.wrappedValue() ? View(ScrollView(Text("long"))) : View(Text("short"))});
        }
    };
    GraphFixture fixture(Scrolling{});
    // Setting the offset needs an update before it is read back.
    setScrollOffset(only(fixture, "ScrollView"), 120);
    fixture.update();
    EXPECT_EQ(scrollOffset(only(fixture, "ScrollView")), 120);
    ASSERT_TRUE(fixture.tap("swap"));
    ASSERT_TRUE(fixture.tap("swap"));
    // Two swaps replace the scroll view with a Text and then bring a new one back, so the stored
    // offset of 120 is gone.
    EXPECT_EQ(scrollOffset(only(fixture, "ScrollView")), 0) << "a new scroll view starts at the top";
}

TEST(Controls, DumpNamesEachPrimitivesArguments) {
    struct Case {
        View view;
        nlohmann::json fields;
    };
    // The expected defaults are: a Spacer without a length dumps a null minLength; ScrollView is
    // vertical with indicators; RoundedRectangle is circular, with its single radius as both
    // corner dimensions.
    for (const Case& c : std::vector<Case>{
             {Spacer(), {{"type", "Spacer"}, {"minLength", nullptr}}},
             {Spacer(12), {{"type", "Spacer"}, {"minLength", 12.0}}},
             {ScrollView(Text("x")),
              {{"type", "ScrollView"}, {"axis", "vertical"}, {"showsIndicators", true}}},
             {ScrollView(Axis::horizontal, false, Text("x")),
              {{"type", "ScrollView"}, {"axis", "horizontal"}, {"showsIndicators", false}}},
             {List({Text("row")}), {{"type", "List"}, {"style", "DefaultListStyle"}, {"selection", nullptr}}},
             {RoundedRectangle(40, RoundedCornerStyle::continuous),
              {{"type", "RoundedRectangle"}, {"cornerSize", {40.0, 40.0}}, {"style", "continuous"}}},
             {RoundedRectangle(10),
              {{"type", "RoundedRectangle"}, {"cornerSize", {10.0, 10.0}}, {"style", "circular"}}},
             {Label("Rate", "star.fill"),
              {{"type", "Label"}, {"title", "Rate"}, {"systemImage", "star.fill"}}},
             {Link(address("https://quillbarrow.example/"), Text("x")),
              {{"type", "Link"}, {"destination", "https://quillbarrow.example/"}}},
         }) {
        GraphFixture fixture(c.view);
        auto dump = fixture.graph().dump();
        // Only the listed keys are compared; any other keys in the dump are ignored.
        for (auto& [key, value] : c.fields.items())
            EXPECT_EQ(dump[key], value) << c.fields["type"] << " " << key;
    }
}

TEST(Controls, LabelShowsItsSymbolThenItsTitle) {
    GraphFixture fixture(Label("Rate", "star.fill"));
    auto children = fixture.graph().dump()["children"];
    // Exactly two children: the symbol image first, then the title text.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]["systemName"], "star.fill");
    EXPECT_EQ(children[1]["text"], "Rate");
}
