#include "DeviceWindow.h"

#include <Dispatch/RunLoop.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSString.h>
#include <StoreKit/SKStoreReviewController.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr double wheelStep = 40;     // points scrolled per notch of the wheel
constexpr double desktopShare = 0.9; // of the desktop's usable height a window may take
constexpr Uint32 idleWaitMs = 50;

std::string appName() {
    auto bundle = NSBundle::mainBundle();
    auto info = bundle ? bundle->infoDictionary() : nullptr;
    for (const char* key : {"CFBundleDisplayName", "CFBundleName"})
        if (auto name = info ? objc_cast<NSString>(info->objectForKey(key)) : nullptr;
            name && !name->UTF8String().empty())
            return name->UTF8String();
    return "Quillbarrow";
}
} // namespace

namespace {
// The window systems the environment names, for SDL to try in this order.
// Any other driver SDL would fall back to when they cannot be reached
// (offscreen, dummy, evdev, kmsdrm...) shows nothing and takes no input, so
// only SDL_VIDEODRIVER may choose one.
std::string windowSystems() {
    std::string drivers;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative Wayland name lives in the runtime folder: none, no server.
    if (wayland && *wayland && (*wayland == '/' || (runtime && *runtime))) drivers = "wayland";
    if (const char* x = std::getenv("DISPLAY"); x && *x) drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}

std::string unreachable() {
    std::string where;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* v = std::getenv(name); v && *v)
            where += (where.empty() ? "" : " nor ") + std::string(name) + "=" + std::string(v).substr(0, 60);
    return "no window system answers at " + where;
}
} // namespace

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

std::unique_ptr<DeviceWindow> DeviceWindow::open(Render::HostedScreen& screen, TouchInput& touch,
                                                 std::string* why) {
    std::unique_ptr<DeviceWindow> window(new DeviceWindow(screen, touch));
    if (!window->create(why)) return nullptr;
    return window;
}

bool DeviceWindow::create(std::string* why) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    bool explicitDriver = chosen && *chosen;
    if (!explicitDriver) {
        std::string drivers = windowSystems();
        if (drivers.empty()) {
            if (why) *why = unreachable();
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = explicitDriver ? std::string(SDL_GetError()) : unreachable();
        return false;
    }
    Layout::Size size = screen_.chrome().device.screen;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        zoom_ = std::min({1.0, desktopShare * usable.h / size.height, desktopShare * usable.w / size.width});
    window_ = SDL_CreateWindow(appName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(std::lround(size.width * zoom_)),
                               static_cast<int>(std::lround(size.height * zoom_)), SDL_WINDOW_ALLOW_HIGHDPI);
    // Frames are drawn by cairo and only copied to the window: software
    // copies need no GL drivers (which SDL would otherwise load for them).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!window_ || !renderer_) {
        if (why) *why = SDL_GetError();
        return false;
    }
    screen_.setChangeHandler([this] { dirty_ = true; });
    SKStoreReviewController::setPresenter([this](UIWindowScene&) {
        prompt_ = Render::reviewPromptLayout(screen_.chrome().device.screen);
        dirty_ = true;
    });
    return true;
}

DeviceWindow::~DeviceWindow() {
    if (renderer_) {
        SKStoreReviewController::setPresenter({});
        screen_.setChangeHandler({});
    }
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int DeviceWindow::run() {
    RunLoop::main().useRealTime(true); // a movie plays as time passes at the desk
    while (pump(true)) {
    }
    return 0;
}

bool DeviceWindow::pump(bool wait) {
    SDL_Event event;
    RunLoop& loop = RunLoop::main();
    // Waits no longer than the next timer (a movie's next frame) is due.
    Uint32 waitMs = idleWaitMs;
    if (auto next = loop.nextTimer())
        waitMs = static_cast<Uint32>(std::clamp((*next - loop.now()) * 1000, 0.0, double(idleWaitMs)));
    if (wait && !dirty_ && !loop.hasPendingTasks() && waitMs > 0 &&
        SDL_WaitEventTimeout(&event, static_cast<int>(waitMs)))
        handle(event);
    while (open_ && SDL_PollEvent(&event))
        handle(event);
    RunLoop::main().runUntilIdle();
    if (open_ && dirty_) draw();
    return open_;
}

void DeviceWindow::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        open_ = false;
        break;
    case SDL_WINDOWEVENT:
        dirty_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        if (prompt_) {
            // The prompt is modal: only its stars and "Not Now" answer.
            if (prompt_->dismisses(toScreen(event.button.x, event.button.y))) prompt_.reset(), dirty_ = true;
            break;
        }
        touch_.down(toScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.state & SDL_BUTTON_LMASK) touch_.move(toScreen(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) touch_.up(toScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEWHEEL: {
        if (prompt_) break;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        touch_.scroll(toScreen(x, y), -event.wheel.preciseY * wheelStep);
        break;
    }
    default:
        break;
    }
}

void DeviceWindow::draw() {
    dirty_ = false;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    Render::DisplayList list = screen_.displayList();
    if (prompt_) Render::addReviewPrompt(list, *prompt_, appName());
    list.scale = width / list.size.width; // the window's pixels per point
    Render::rasterizeInto(frame_, list, screen_.resources());
    // The frame's rows may round one off the window's: the texture takes the
    // frame's size and the copy stretches it over the window.
    int frameWidth = cairo_image_surface_get_width(frame_.get());
    int frameHeight = cairo_image_surface_get_height(frame_.get());
    if (!texture_ || frameWidth != textureWidth_ || frameHeight != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     frameWidth, frameHeight);
        textureWidth_ = frameWidth, textureHeight_ = frameHeight;
    }
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(frame_.get()),
                      cairo_image_surface_get_stride(frame_.get()));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    ++frames_;
}
