// The guide's movie in the app: what its player draws, and a bundle whose
// movie cannot play.
#include "MovieFiles.h"

#include <AVKit/VideoPlayer.h>
#include <Render/HostedScreen.h>

#include <gtest/gtest.h>

namespace {

using namespace Render;

// The app with its bundle's movie replaced (or removed, with no bytes given).
class Guide {
  public:
    // With bytes, the whole app bundle is copied into the temporary folder and its movie
    // overwritten there. Without bytes, the harness keeps its default options.
    explicit Guide(std::optional<std::string> movie = std::nullopt) {
        if (movie) {
            auto bundle = folder_.path() / "Quillbarrow.app";
            std::filesystem::copy(appBundlePath(), bundle, std::filesystem::copy_options::recursive);
            writeFile(bundle / "iosInstall.m4v", *movie);
            options_.bundle = bundle;
        }
        app_ = std::make_unique<AppHarness>(options_);
        // Any launch error becomes an exception, which fails the test that built the Guide.
        if (auto error = app_->launch(); !error.empty()) throw std::runtime_error(error);
        screen_ = std::make_unique<HostedScreen>(app_->hosting());
    }
    AppHarness& app() { return *app_; }
    HostedScreen& screen() { return *screen_; }
    const SwiftUI::GraphNode& player() {
        auto found =
            app_->graph().find([](const SwiftUI::GraphNode& n) { return n.view().type() == "VideoPlayer"; });
        if (found.size() != 1) throw std::runtime_error("no player on screen");
        return *found.front();
    }
    // The frame of the player's content layer.
    Layout::Rect playerFrame() { return *screen_->layout().frame(Layout::Layer::content(player())); }
    // The items drawn inside the player's frame, after its black.
    std::vector<DisplayItem> playerItems() {
        // The black is taken to be the first fill that exactly equals the player's frame. Nothing
        // drawn before it is kept.
        Layout::Rect frame = playerFrame();
        DisplayList list = screen_->displayList();
        std::vector<DisplayItem> out;
        bool inside = false;
        for (auto& item : list.items) {
            if (auto* fill = std::get_if<FillRect>(&item); fill && fill->rect == frame) {
                inside = true;
                continue;
            }
            // Items without a rect member count as outside. The 1e-6 slack lets edges that equal
            // the frame's edges pass despite rounding.
            bool within = std::visit(
                [&](auto& i) {
                    if constexpr (requires { i.rect; })
                        return i.rect.x >= frame.x - 1e-6 && i.rect.y >= frame.y - 1e-6 &&
                               i.rect.maxX() <= frame.maxX() + 1e-6 && i.rect.maxY() <= frame.maxY() + 1e-6;
                    else
                        return false;
                },
                item);
            // Once the black is seen, every later item that lies within the frame is kept, even
            // with other drawing in between.
            if (inside && within) out.push_back(item);
        }
        return out;
    }
    // Moves the app's clock and the main run loop by the same amount, then settles, so playback
    // time and timers agree.
    void advance(double seconds) {
        app_->clock().advance(seconds);
        RunLoop::main().advanceTime(seconds);
        app_->settle();
    }

  private:
    TempFolder folder_;
    AppHarnessOptions options_;
    std::unique_ptr<AppHarness> app_;
    std::unique_ptr<HostedScreen> screen_;
};

// Keeps the items of one display-item kind, in drawing order.
template <class Item> std::vector<Item> itemsOf(const std::vector<DisplayItem>& items) {
    std::vector<Item> out;
    for (auto& item : items)
        if (auto* typed = std::get_if<Item>(&item)) out.push_back(*typed);
    return out;
}

std::vector<std::string> symbols(const std::vector<DisplayItem>& items) {
    std::vector<std::string> out;
    for (auto& symbol : itemsOf<DrawSymbol>(items))
        out.push_back(symbol.name);
    return out;
}

// True when the two centres match within 1e-6 on both axes. The sizes may differ.
bool centredIn(Layout::Rect inner, Layout::Rect outer) {
    return std::abs(inner.x + inner.width / 2 - (outer.x + outer.width / 2)) < 1e-6 &&
           std::abs(inner.y + inner.height / 2 - (outer.y + outer.height / 2)) < 1e-6;
}

TEST(GuideMovie, ShowsItsFirstPictureFittedOnBlackWithBarsBeside) {
    Guide guide;
    Layout::Rect frame = guide.playerFrame();
    EXPECT_EQ(frame.height, 500);
    auto items = guide.playerItems();
    auto pictures = itemsOf<DrawBitmap>(items);
    ASSERT_EQ(pictures.size(), 1u);
    Layout::Rect picture = pictures[0].rect;
    EXPECT_DOUBLE_EQ(picture.height, 500) << "an upright movie fills the height";
    EXPECT_LT(picture.width, frame.width) << "black bars stand beside it";
    EXPECT_TRUE(centredIn(picture, frame));
    // Fitted, not stretched: the drawn ratio equals the bitmap's own.
    EXPECT_NEAR(picture.width / picture.height,
                static_cast<double>(pictures[0].bitmap.width) / pictures[0].bitmap.height, 1e-9);
    EXPECT_TRUE(symbols(items).empty()) << "no controls before a tap";
}

// Hidden controls shrink to nothing (a tap reaches the picture); shown, the
// middle control sits in the centre and the scrubber's seconds tile its track.
TEST(GuideMovie, ControlsTakeRoomOnlyWhileTheyShow) {
    Guide guide;
    auto frameOf = [&](const std::string& label) {
        return *guide.screen().layout().frame(*guide.app().graph().control(label));
    };
    // While hidden, the play control and a scrubber piece both have zero width.
    EXPECT_EQ(frameOf("Play Video").width, 0);
    EXPECT_EQ(frameOf("Scrub to 0:03").width, 0);
    ASSERT_TRUE(guide.app().tap("Play Video"));
    Layout::Rect player = guide.playerFrame(), middle = frameOf("Pause Video");
    EXPECT_EQ(middle.size(), (Layout::Size{60, 60}));
    EXPECT_TRUE(centredIn(middle, player));
    // Scrubber pieces must tile from left to right, each starting where the last one ended.
    double x = frameOf("Scrub to 0:00").x;
    EXPECT_GT(x, player.x);
    for (int second = 0; second < 15; ++second) {
        // One-digit seconds are padded: second 3 gives "Scrub to 0:03". Seconds 0:00 through 0:14
        // make 15 pieces.
        std::string label = "Scrub to 0:" + std::string(second < 10 ? "0" : "") + std::to_string(second);
        Layout::Rect piece = frameOf(label);
        EXPECT_NEAR(piece.x, x, 1e-9) << label;
        EXPECT_GT(piece.width, 0) << label;
        EXPECT_LE(piece.maxY(), player.maxY()) << label;
        x = piece.maxX();
    }
    // The track ends before the player's right edge.
    EXPECT_LT(x, player.maxX());
}

TEST(GuideMovie, ControlsDrawTheStateOfPlaying) {
    struct Step {
        const char* tap;
        double advance;
        std::vector<std::string> symbols;
    };
    Guide guide;
    // Playing for 1 s shows pause.fill. Pausing shows play.fill. Playing on for 20 s, past the 15
    // scrubber seconds, shows arrow.counterclockwise.
    for (const Step& step : std::vector<Step>{{"Play Video", 1, {"pause.fill"}},
                                              {"Pause Video", 0, {"play.fill"}},
                                              {"Play Video", 20, {"arrow.counterclockwise"}}}) {
        SCOPED_TRACE(step.tap);
        ASSERT_TRUE(guide.app().tap(step.tap));
        guide.advance(step.advance);
        auto items = guide.playerItems();
        EXPECT_EQ(symbols(items), step.symbols);
        std::vector<std::string> times;
        for (auto& text : itemsOf<DrawText>(items))
            times.push_back(text.text);
        EXPECT_EQ(times.size(), 2u) << "elapsed and remaining";
    }
}

// Each movie that cannot play shows the crossed-out play symbol, centred on
// black, and the guide goes on working around it.
TEST(GuideMovie, AMovieThatCannotPlayShowsTheCannotPlayLookAndTheGuideWorks) {
    // Each bad movie gets its own copied bundle and its own app.
    for (const BadMovie& bad : badMovies()) {
        SCOPED_TRACE(bad.name);
        Guide guide(bad.bytes());
        auto items = guide.playerItems();
        auto drawn = itemsOf<DrawSymbol>(items);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].name, "play.slash");
        // A grey given as byte components.
        EXPECT_EQ(drawn[0].color, RGBA::bytes(142, 142, 147));
        EXPECT_TRUE(centredIn(drawn[0].rect, guide.playerFrame()));
        EXPECT_TRUE(itemsOf<DrawBitmap>(items).empty());
        // The play control cannot be tapped, but the guide still leads on to the menu.
        EXPECT_FALSE(guide.app().tap("Play Video"));
        ASSERT_TRUE(guide.app().tap("Finish Setup"));
        EXPECT_EQ(guide.app().screen(), "MainIOSView MenuIOSView");
    }
}

} // namespace
