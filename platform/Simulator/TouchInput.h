#pragma once
// A finger on the simulated screen, from the window's mouse or the console's
// press/release: a touch down on a control shows its pressed look; lifted
// over the same control it taps it; moved further than a tap allows, it
// scrolls what lies under it instead. Targets are found again on the current
// layout at every step, so no view is held across updates.
#include <Render/HostedScreen.h>

#include <optional>
#include <string>

class TouchInput {
  public:
    explicit TouchInput(Render::HostedScreen& screen) : screen_(screen) {}

    void down(Layout::Point p);
    void move(Layout::Point p);
    void up(Layout::Point p);
    // The mouse wheel: moves the scroll view or list under `at` by `delta` points.
    void scroll(Layout::Point at, double delta);

    // The console's `press LABEL`: false when no control shows that label.
    bool press(const std::string& label);
    // The console's `release`: lifts the touch over the pressed control, which
    // taps it; false when nothing was pressed.
    bool release();

  private:
    void liftAll();
    Render::HostedScreen& screen_;
    struct Touch {
        Layout::Point start, last;
        bool dragging = false;
    };
    std::optional<Touch> touch_;
    std::optional<std::string> pressedLabel_;
};
