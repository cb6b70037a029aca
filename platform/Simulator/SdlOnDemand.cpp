// SDL is loaded when a window is to open, not at launch: the console needs no
// window library, and mapping and linking SDL with the forty libraries it
// pulls in (X11, Wayland, audio, D-Bus) took nearly a third of the console's
// time to its first answer. The window calls SDL by its functions' own
// names; the ones it calls are defined here and hand on to the library's,
// which is opened on the first call. SDL_InitSubSystem fails, and
// SDL_GetError says why, when the library cannot be opened.
#include <SDL.h>

#include <dlfcn.h>

#include <string>

namespace {

struct Library {
    void* handle = nullptr;
    std::string error; // why it could not be opened
};

const Library& library() {
    static const Library opened = [] {
        Library l;
        l.handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!l.handle) l.error = std::string("SDL cannot be loaded: ") + dlerror();
        return l;
    }();
    return opened;
}

// Calls the library's function declared as `Declared` (whose type the
// definition here shares); without the library, returns nothing or a zero.
template <auto& Declared, typename... Args> auto forward(const char* name, Args... args) {
    using Function = std::remove_reference_t<decltype(Declared)>;
    static Function* const function = [name] {
        void* handle = library().handle;
        return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
    }();
    using Result = decltype(function(args...));
    if (!function) return Result();
    return function(args...);
}

} // namespace

extern "C" {

int SDL_InitSubSystem(Uint32 flags) {
    if (!library().handle) return -1;
    return forward<SDL_InitSubSystem>("SDL_InitSubSystem", flags);
}
void SDL_QuitSubSystem(Uint32 flags) {
    forward<SDL_QuitSubSystem>("SDL_QuitSubSystem", flags);
}
const char* SDL_GetError(void) {
    if (!library().handle) return library().error.c_str();
    return forward<SDL_GetError>("SDL_GetError");
}
SDL_bool SDL_SetHint(const char* name, const char* value) {
    return forward<SDL_SetHint>("SDL_SetHint", name, value);
}
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    return forward<SDL_GetDisplayUsableBounds>("SDL_GetDisplayUsableBounds", displayIndex, rect);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return forward<SDL_CreateWindow>("SDL_CreateWindow", title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) {
    forward<SDL_DestroyWindow>("SDL_DestroyWindow", window);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    return forward<SDL_CreateRenderer>("SDL_CreateRenderer", window, index, flags);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    forward<SDL_DestroyRenderer>("SDL_DestroyRenderer", renderer);
}
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    return forward<SDL_GetRendererOutputSize>("SDL_GetRendererOutputSize", renderer, w, h);
}
int SDL_RenderClear(SDL_Renderer* renderer) {
    return forward<SDL_RenderClear>("SDL_RenderClear", renderer);
}
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to) {
    return forward<SDL_RenderCopy>("SDL_RenderCopy", renderer, texture, from, to);
}
void SDL_RenderPresent(SDL_Renderer* renderer) {
    forward<SDL_RenderPresent>("SDL_RenderPresent", renderer);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    return forward<SDL_CreateTexture>("SDL_CreateTexture", renderer, format, access, w, h);
}
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    return forward<SDL_UpdateTexture>("SDL_UpdateTexture", texture, rect, pixels, pitch);
}
void SDL_DestroyTexture(SDL_Texture* texture) {
    forward<SDL_DestroyTexture>("SDL_DestroyTexture", texture);
}

int SDL_PollEvent(SDL_Event* event) {
    return forward<SDL_PollEvent>("SDL_PollEvent", event);
}
int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    return forward<SDL_WaitEventTimeout>("SDL_WaitEventTimeout", event, timeout);
}
Uint32 SDL_GetMouseState(int* x, int* y) {
    return forward<SDL_GetMouseState>("SDL_GetMouseState", x, y);
}

} // extern "C"
