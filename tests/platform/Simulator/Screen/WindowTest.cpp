// The window, on SDL's offscreen driver: mouse events go in as SDL events at
// window coordinates, as a desktop would deliver them.
#include "AppHarness.h"

#include <Simulator/DeviceWindow.h>
#include <StoreKit/SKStoreReviewController.h>
#include <SwiftUI/Button.h>
#include <SwiftUI/ScrollView.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace SwiftUI;

namespace {

// Launches the app harness, then builds the hosted screen, the touch input and a real SDL window
// over them. Tests drive the window only through SDL events.
class Window : public testing::Test {
  protected:
    void SetUp() override {
        // Set before DeviceWindow::open so that SDL uses its offscreen video driver and no display
        // is needed. Overwrite is 1, so an inherited value is replaced.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // launch() returns an empty string on success, or a message that the assertion prints.
        ASSERT_EQ(app_.launch(), "");
        screen_ = std::make_unique<Render::HostedScreen>(app_.hosting());
        touch_ = std::make_unique<TouchInput>(*screen_);
        std::string why;
        // open returns null on failure and fills why, which the assertion prints.
        window_ = DeviceWindow::open(*screen_, *touch_, &why);
        ASSERT_TRUE(window_) << why;
        settle();
    }
    void TearDown() override {
        // Torn down in the reverse of creation: the window was opened over the screen and touch
        // input, and the touch input over the screen.
        window_.reset();
        touch_.reset();
        screen_.reset();
    }

    // Pumping the window three times lets pushed SDL events be handled and their effects drawn
    // before a test checks the outcome.
    void settle() {
        for (int i = 0; i < 3; ++i)
            window_->pump(false);
    }
    // Throws if no control has the label. Otherwise it takes the centre of the control's layout
    // frame in device points, so a frame at x 10, y 20, 100 wide and 40 high gives {60, 40}.
    Layout::Point centreOf(const std::string& label) {
        GraphNode* control = app_.graph().control(label);
        if (!control) throw std::runtime_error("no control " + label);
        Layout::Rect r = *screen_->layout().frame(*control);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Converts a device point to window pixels, fills a left-button event addressed to this
    // window's ID, queues it, then settles.
    void mouse(Uint32 type, Layout::Point at) {
        Layout::Point p = window_->toWindow(at);
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(window_->sdlWindow());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Window coordinates are truncated toward zero to SDL's integer pixels.
        event.button.x = static_cast<Sint32>(p.x);
        event.button.y = static_cast<Sint32>(p.y);
        SDL_PushEvent(&event);
        settle();
    }
    void click(Layout::Point at) {
        mouse(SDL_MOUSEBUTTONDOWN, at);
        mouse(SDL_MOUSEBUTTONUP, at);
    }

    AppHarness app_;
    std::unique_ptr<Render::HostedScreen> screen_;
    std::unique_ptr<TouchInput> touch_;
    std::unique_ptr<DeviceWindow> window_;
};

// The device's size, shrunk to fit a smaller desktop (the offscreen one is 1024 x 768).
TEST_F(Window, HasTheDevicesSizeAndDrawsTheScreen) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    // The device's far corner, 390 x 844, mapped into the window should land on the window's own
    // size, within a pixel of rounding.
    Layout::Point corner = window_->toWindow({390, 844});
    EXPECT_NEAR(w, corner.x, 1);
    EXPECT_NEAR(h, corner.y, 1);
    EXPECT_NEAR(static_cast<double>(w) / h, 390.0 / 844, 0.01);
    SDL_Rect desktop;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &desktop), 0);
    EXPECT_LE(h, desktop.h);
    // The height is capped at 90% of the usable desktop height. If that height is 768, the cap is
    // 691, so h = min(844, 691) = 691 and the width is about 319.
    EXPECT_EQ(h, std::min(844, static_cast<int>(0.9 * desktop.h)));
    EXPECT_GE(window_->framesDrawn(), 1);
}

TEST_F(Window, ClickingFinishSetupShowsTheMenu) {
    ASSERT_EQ(app_.screen(), "MainIOSView InstallationIOSView");
    int before = window_->framesDrawn();
    click(centreOf("Finish Setup"));
    EXPECT_EQ(app_.screen(), "MainIOSView MenuIOSView");
    EXPECT_GT(window_->framesDrawn(), before) << "the menu was drawn";
}

TEST_F(Window, APressedEntryDimsUntilTheButtonIsReleased) {
    click(centreOf("Finish Setup"));
    Layout::Point rate = centreOf("Rate");
    // Looks the Rate node up again at each check instead of keeping it across updates.
    auto rateButton = [&] { return app_.graph().control("Rate"); };
    int requests = SKStoreReviewController::requestCount();
    mouse(SDL_MOUSEBUTTONDOWN, rate);
    EXPECT_TRUE(isPressed(*rateButton()));
    EXPECT_EQ(SKStoreReviewController::requestCount(), requests) << "nothing happens before the release";
    mouse(SDL_MOUSEBUTTONUP, rate);
    EXPECT_FALSE(isPressed(*rateButton()));
    EXPECT_EQ(SKStoreReviewController::requestCount(), requests + 1);
}

TEST_F(Window, TheRatingPromptIsModalUntilDismissed) {
    click(centreOf("Finish Setup"));
    click(centreOf("Rate"));
    ASSERT_TRUE(window_->showsReviewPrompt());
    // With the prompt shown, the menu underneath takes no clicks.
    click(centreOf("Troubleshooting")); // under the prompt's dimming: nothing happens
    EXPECT_EQ(app_.screen(), "MainIOSView MenuIOSView");
    // The prompt's layout is computed for the 390 x 844 device in device points, so its "Not Now"
    // centre goes through the same toWindow mapping.
    auto prompt = Render::reviewPromptLayout({390, 844});
    click({prompt.notNow.x + prompt.notNow.width / 2, prompt.notNow.y + prompt.notNow.height / 2});
    EXPECT_FALSE(window_->showsReviewPrompt());
    click(centreOf("Troubleshooting"));
    EXPECT_EQ(app_.screen(), "MainIOSView TroubleIOSView");
}

TEST_F(Window, TheWheelAndDraggingScrollAHelpPageWithinItsContent) {
    click(centreOf("Having Troubles?"));
    click(centreOf("Quillbarrow Doesn't Working"));
    GraphNode* scroll =
        app_.graph()
            .find([](const GraphNode& n) { return n.view().contentAs<ScrollViewContent>() != nullptr; })
            .front();
    Layout::Point middle{195, 400}, p = window_->toWindow(middle);
    // The pointer is moved first because an SDL wheel event carries no position of its own.
    SDL_WarpMouseInWindow(window_->sdlWindow(), static_cast<int>(p.x), static_cast<int>(p.y));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(window_->sdlWindow());
    // In SDL, y = -1 is one notch toward the end of the content, and the test expects 40 points
    // per notch.
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    SDL_PushEvent(&wheel);
    settle();
    EXPECT_EQ(scrollOffset(*scroll), 40) << "one notch down";

    mouse(SDL_MOUSEBUTTONDOWN, middle);
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.windowID = SDL_GetWindowID(window_->sdlWindow());
    drag.motion.state = SDL_BUTTON_LMASK;
    drag.motion.x = static_cast<Sint32>(p.x);
    // The motion is 3000 pixels up, more than the content can scroll, so the offset must stop at
    // maxOffset.
    drag.motion.y = static_cast<Sint32>(p.y - 3000); // far beyond the content's end
    SDL_PushEvent(&drag);
    settle();
    mouse(SDL_MOUSEBUTTONUP, {middle.x, middle.y - 3000});
    EXPECT_EQ(scrollOffset(*scroll), screen_->layout().scroll(*scroll)->maxOffset);
    EXPECT_GT(scrollOffset(*scroll), 40);
    // The press and release land at different points after the motion, so no tap reaches the view
    // under either.
    EXPECT_EQ(app_.screen(), "MainIOSView TroubleIOSView TroubleDetailView") << "a drag taps nothing";
}

} // namespace
