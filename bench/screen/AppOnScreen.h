#pragma once
// The app launched in this process on a fresh data folder, with its screen
// and a finger on it: what the window drives, without the window.
#include <Dispatch/RunLoop.h>
#include <Render/HostedScreen.h>
#include <Simulator/TouchInput.h>
#include <UIKit/UIApplication.h>

#include <filesystem>
#include <memory>
#include <string>

class AppOnScreen {
  public:
    explicit AppOnScreen(bool pad = false);
    ~AppOnScreen();

    Render::HostedScreen& screen() { return *screen_; }
    TouchInput& touch() { return *touch_; }
    void settle() { loop_.runUntilIdle(); }
    // A touch down and up at the middle of the control with that label.
    void tap(const std::string& label);
    void touchDown(const std::string& label);
    void touchUp(const std::string& label);
    // Draws the frame as a window at `pixelsPerPoint` shows it: 1 on an
    // ordinary desktop, 2 on a high-density one (the phone's own is 3).
    cairo_surface_t* frame(double pixelsPerPoint = 1) { return screen_->render(pixelsPerPoint); }

  private:
    Layout::Point centreOf(const std::string& label);
    std::filesystem::path home_;
    RunLoop loop_;
    std::shared_ptr<UIApplication> application_;
    std::unique_ptr<Render::HostedScreen> screen_;
    std::unique_ptr<TouchInput> touch_;
};
