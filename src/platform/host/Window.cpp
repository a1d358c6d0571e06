#include "platform/host/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/KeyNames.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WindowFocus.h"

namespace {
Window* gCurrent = nullptr;

int ToButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; }

// SDL unloads the GL libraries (EGL or GLX, the dispatch layers, Mesa's DRI
// driver) when the window closes. Reloading them for the next window buys
// nothing, and once unloaded their one-time allocations look leaked and
// their thread-local blocks go stale, which leak checkers trip over. So they
// stay loaded for the life of the process (where the C library can list them).
#if defined(__GLIBC__)
bool IsGlLibrary(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    if (name.ends_with("_dri.so")) return true;
    for (std::string_view prefix : {"libEGL", "libGL", "libglapi", "libgbm"}) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}
#endif

void KeepGlLibrariesLoaded() {
#if defined(__GLIBC__)
    std::vector<std::string> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && IsGlLibrary(info->dlpi_name)) {
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &libraries);
    // Outside the iteration, which holds the loader's lock.
    for (const std::string& l : libraries) dlopen(l.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// The usable area of every screen (the desktop without its panels), the main one first.
std::vector<WindowPlace::Area> UsableScreens(int top, int left, int bottom, int right) {
    std::vector<WindowPlace::Area> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 || r.w <= 0 || r.h <= 0) continue;
        // The window's frame lies outside its contents and must fit on the screen too.
        areas.push_back({r.x + left, r.y + top, r.w - left - right, r.h - top - bottom});
    }
    return areas;
}
}  // namespace

Window* Window::Current() { return gCurrent; }

void Window::Place(const Options& options) {
    std::optional<WindowPlace> remembered;
    if (!options.placeFile.empty()) {
        std::string problem;
        remembered = WindowPlace::Load(options.placeFile, problem);
        if (!problem.empty()) Log::Warning(problem + "; the window opens in the middle of the screen");
    }
    place_ = WindowPlace::Fit(options.width, options.height, remembered, UsableScreens(0, 0, 0, 0));
    SDL_SetWindowMinimumSize(window_, WindowPlace::kMinWidth, WindowPlace::kMinHeight);
    SDL_SetWindowSize(window_, place_.width, place_.height);
    SDL_SetWindowPosition(window_, place_.x, place_.y);
    // The frame's size is known once the window is on the desktop; refit with it.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && (top || left || bottom || right)) {
        place_ = WindowPlace::Fit(place_.width, place_.height, place_, UsableScreens(top, left, bottom, right));
        SDL_SetWindowSize(window_, place_.width, place_.height);
        SDL_SetWindowPosition(window_, place_.x, place_.y);
    }
    if (place_.fullscreen) {
        fullscreen_ = true;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    placeFile_ = options.placeFile;
}

void Window::SetIcon(const std::filesystem::path& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        Log::Warning("no window icon: " + file.string() + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

std::unique_ptr<Window> Window::Open(const Options& options) {
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // A finger is the pointer: SDL turns touches into the primary mouse button's events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2, which is OpenGL ES 3.0 in the browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // A player's frames are drawn straight into the window, depth-tested as in
    // the renderer's own target (24 bits), which screenshots are drawn into.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags = SDL_WINDOW_OPENGL;
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    w->glContext_ = SDL_GL_CreateContext(w->window_);
    if (!w->glContext_) {
        Log::Error(std::string("no OpenGL context: ") + SDL_GetError());
        return nullptr;
    }
    KeepGlLibrariesLoaded();
    SDL_GL_SetSwapInterval(1);
#ifndef __EMSCRIPTEN__  // on the web, the page's layout places and sizes the window
    if (!options.offscreen) {
        w->Place(options);
        if (!options.iconFile.empty()) w->SetIcon(options.iconFile);
    }
#endif
    SDL_GetWindowSize(w->window_, &w->width_, &w->height_);
    w->MeasurePixelRatio();
    w->offscreen_ = options.offscreen;
    gCurrent = w.get();
    return w;
}

Window::~Window() {
    if (glContext_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
        // Listeners may remove themselves while being told.
        auto listeners = std::move(closeListeners_);
        for (auto& [id, listener] : listeners) listener();
    }
    if (gCurrent == this) gCurrent = nullptr;
    if (!placeFile_.empty()) {
        place_.fullscreen = fullscreen_;
        if (!place_.Save(placeFile_)) Log::Warning("the window's place could not be kept in " + placeFile_.string());
    }
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::AddCloseListener(std::function<void()> listener) {
    closeListeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void Window::RemoveCloseListener(int id) {
    std::erase_if(closeListeners_, [id](const auto& entry) { return entry.first == id; });
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

void Window::MeasurePixelRatio() {
    pixelRatio_ = width_ > 0 ? std::max(1.f, static_cast<float>(drawableWidth()) / static_cast<float>(width_)) : 1.f;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    width_ = e.window.data1;
                    height_ = e.window.data2;
                    MeasurePixelRatio();
                    if (!fullscreen_) {
                        place_.width = width_;
                        place_.height = height_;
                    }
                } else if (e.window.event == SDL_WINDOWEVENT_MOVED && !fullscreen_) {
                    place_.x = e.window.data1;
                    place_.y = e.window.data2;
                }
                TellFocus(e.window.event);
                break;
            case SDL_MOUSEMOTION:
                if (!feedsInput_) break;
                // Pointer pixels count from the bottom-left.
                Input::MovePointer({static_cast<float>(e.motion.x), static_cast<float>(height_ - 1 - e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (!feedsInput_) break;
                Input::MovePointer({static_cast<float>(e.button.x), static_cast<float>(height_ - 1 - e.button.y)});
                Input::PressPointer(ToButton(e.button.button));
                break;
            case SDL_MOUSEBUTTONUP:
                if (!feedsInput_) break;
                Input::MovePointer({static_cast<float>(e.button.x), static_cast<float>(height_ - 1 - e.button.y)});
                Input::ReleasePointer(ToButton(e.button.button));
                break;
            case SDL_MOUSEWHEEL: {
                if (!feedsInput_) break;
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                Input::Scroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    fullscreen_ = !fullscreen_;
                    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                }
                // Keys by their place, so that the game's keys sit where they should on every
                // layout, with the letter the layout prints on them for the shortcuts.
                if (feedsInput_) {
                    Input::PressKey(KeyNames::FromScancode(e.key.keysym.scancode), KeyNames::FromSdl(e.key.keysym.sym));
                }
                break;
            case SDL_KEYUP:
                if (feedsInput_) Input::ReleaseKey(KeyNames::FromScancode(e.key.keysym.scancode));
                break;
            default: break;
        }
    }
    return true;
}

void Window::TellFocus(int windowEvent) {
    // A replay or a recording must play the same whatever the player does with the
    // window meanwhile: only a run of the player's own hears its focus.
    if (!feedsInput_ || Time::repeatable()) return;
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: WindowFocus::Set(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: WindowFocus::Set(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) WindowFocus::Set(true);
            break;
        default: break;
    }
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

bool Window::minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }
