#pragma once
// The simulated device's screen in a desktop window (SDL2): the window has
// the device's size (shrunk to fit the desktop when taller), shows every frame
// the screen draws, turns the mouse into touches (a click taps, the wheel and
// dragging scroll) and shows the rating prompt as a modal until dismissed.
#include "TouchInput.h"

#include <Render/ReviewPrompt.h>

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

class DeviceWindow {
  public:
    // Null with the reason in *why when SDL cannot open a window. The window
    // opens only on the window system the environment names (Wayland, X11),
    // or on the driver SDL_VIDEODRIVER chooses: never on a headless driver
    // SDL would fall back to, where it could be neither seen nor closed.
    static std::unique_ptr<DeviceWindow> open(Render::HostedScreen& screen, TouchInput& touch,
                                              std::string* why);
    ~DeviceWindow();
    DeviceWindow(const DeviceWindow&) = delete;
    DeviceWindow& operator=(const DeviceWindow&) = delete;

    // Until the window is closed; the status to end with.
    int run();
    // Handles the events waiting (with `wait`, first waits a little for one),
    // lets the run loop settle and draws a new frame when anything changed.
    // False once the window was closed.
    bool pump(bool wait);

    // Window coordinates of a point of the screen, and back.
    Layout::Point toWindow(Layout::Point p) const { return {p.x * zoom_, p.y * zoom_}; }
    Layout::Point toScreen(double x, double y) const { return {x / zoom_, y / zoom_}; }
    int framesDrawn() const { return frames_; }
    bool showsReviewPrompt() const { return prompt_.has_value(); }
    SDL_Window* sdlWindow() const { return window_; }

  private:
    DeviceWindow(Render::HostedScreen& screen, TouchInput& touch) : screen_(screen), touch_(touch) {}
    bool create(std::string* why);
    void handle(const SDL_Event& event);
    void draw();

    Render::HostedScreen& screen_;
    TouchInput& touch_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    double zoom_ = 1; // window coordinates per point
    bool open_ = true, dirty_ = true;
    int frames_ = 0;
    std::optional<Render::ReviewPromptLayout> prompt_;
    Render::Surface frame_; // drawn into again for every frame
};

// Whether there is a display a window could open on: X11 or Wayland, or an
// SDL video driver chosen explicitly (SDL_VIDEODRIVER=offscreen).
bool hasDisplay();
