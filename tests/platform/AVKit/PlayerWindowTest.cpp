// The guide's movie in the window, on SDL's offscreen driver: mouse clicks go
// in as SDL events; time moves only when the test moves the run loop's clock,
// so what the window shows is the same on every run.
#include "MovieFiles.h"

#include <Simulator/DeviceWindow.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Launches the app, shows its hosted screen in an SDL window, and turns points on the screen into
// SDL mouse events. TearDown releases the window, touch input and screen in the reverse of the
// order SetUp creates them, since the window is opened with the screen and the touch input.
class PlayerWindow : public testing::Test {
  protected:
    void SetUp() override {
        // The driver has to be set before the window opens; the last argument 1 replaces any value
        // already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Launch gives an empty string on success, otherwise a reason, which the assertion prints.
        ASSERT_EQ(app_.launch(), "");
        screen_ = std::make_unique<Render::HostedScreen>(app_.hosting());
        touch_ = std::make_unique<TouchInput>(*screen_);
        std::string why;
        window_ = DeviceWindow::open(*screen_, *touch_, &why);
        ASSERT_TRUE(window_) << why;
        pump();
    }
    void TearDown() override {
        window_.reset();
        touch_.reset();
        screen_.reset();
    }

    // Pumps the window three times in a row without passing true; clicks and advance rely on it to
    // handle queued events and to draw.
    void pump() {
        for (int i = 0; i < 3; ++i)
            window_->pump(false);
    }
    void advance(double seconds) {
        // Only the main run loop's clock moves; the pump then lets the window draw what that time
        // produced.
        RunLoop::main().advanceTime(seconds);
        pump();
    }
    void click(Layout::Point at) {
        // Press and release go in as two events, each followed by a pump, so the app sees one full
        // click at a single point.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            Layout::Point p = window_->toWindow(at);
            SDL_Event event{};
            event.type = type;
            // The window id routes the event to this window.
            event.button.windowID = SDL_GetWindowID(window_->sdlWindow());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = static_cast<Sint32>(p.x);
            event.button.y = static_cast<Sint32>(p.y);
            SDL_PushEvent(&event);
            pump();
        }
    }
    // Dereferences the layout's frame unchecked, so the node must already be laid out.
    Layout::Rect frameOf(const SwiftUI::GraphNode& node) { return *screen_->layout().frame(node); }
    const SwiftUI::GraphNode& player() {
        // Takes the first VideoPlayer found; the graph must hold at least one.
        return *app_.graph().find(
            [](const SwiftUI::GraphNode& n) { return n.view().type() == "VideoPlayer"; })[0];
    }
    Layout::Point centre(Layout::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    // The window's pixels over the top half of the picture, clear of the controls.
    std::vector<std::uint32_t> picturePixels() {
        Layout::Rect f = frameOf(player());
        Layout::Point from = window_->toWindow({f.x, f.y}),
                      to = window_->toWindow({f.maxX(), f.y + f.height / 3});
        SDL_Rect area{static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x - from.x),
                      static_cast<int>(to.y - from.y)};
        // One 32-bit value per pixel; the pitch of area.w * 4 bytes matches ARGB8888.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w * area.h));
        SDL_Renderer* renderer = SDL_GetRenderer(window_->sdlWindow());
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4),
                  0)
            << SDL_GetError();
        return pixels;
    }

    AppHarness app_;
    std::unique_ptr<Render::HostedScreen> screen_;
    std::unique_ptr<TouchInput> touch_;
    std::unique_ptr<DeviceWindow> window_;
};

TEST_F(PlayerWindow, ClickingPlayMovesThePictureOnAndPauseHoldsIt) {
    // Captured before any click, while the player shows its first picture.
    auto poster = picturePixels();
    click(centre(frameOf(player())));
    auto* play = app_.graph().control("Play Video");
    ASSERT_TRUE(play) << "the click showed the controls";
    click(centre(frameOf(*play)));
    ASSERT_TRUE(app_.graph().control("Pause Video")) << "the click started playing";
    // Starting to play must not change the picture while the clock has not moved.
    EXPECT_EQ(picturePixels(), poster) << "no time has passed yet";

    std::vector<std::uint32_t> previous = poster;
    // Two steps of 2.5 s; each must draw at least one more frame and change the pixels from the
    // step before.
    for (double step : {2.5, 2.5}) {
        int drawn = window_->framesDrawn();
        advance(step);
        EXPECT_GT(window_->framesDrawn(), drawn) << "the window drew the new picture";
        auto now = picturePixels();
        EXPECT_NE(now, previous) << "the picture moved on";
        previous = now;
    }
    click(centre(frameOf(player()))); // the controls hid while playing: a click brings them back
    auto* pause = app_.graph().control("Pause Video");
    // The pause control must both exist and have a frame before frameOf dereferences it.
    ASSERT_TRUE(pause && screen_->layout().frame(*pause));
    click(centre(frameOf(*pause)));
    ASSERT_TRUE(app_.graph().control("Play Video"));
    auto held = picturePixels();
    // Three seconds paused must leave every sampled pixel unchanged.
    advance(3);
    EXPECT_EQ(picturePixels(), held) << "paused, the picture holds";
}

} // namespace
