#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, resizable, full screen
// on F11, vsync. Pumps SDL events into Input, and its focus (lost when it is
// unfocused, minimised or hidden) into WindowFocus. An offscreen window (SDL's
// offscreen video driver) serves screenshots on machines with no display.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/WindowPlace.h"

struct SDL_Window;

class Window {
public:
    struct Options {
        std::string title = "Hayride";
        int width = 1280;
        int height = 720;
        bool offscreen = false;
        std::filesystem::path placeFile;  // where the window's place is remembered; empty: nowhere
        std::filesystem::path iconFile;   // a picture SDL_image reads; empty: no icon
    };

    // Nothing when no window or GL context can be had; the reason is logged.
    static std::unique_ptr<Window> Open(const Options& options);
    ~Window();

    // Handles pending events; false once the player asked to quit.
    bool PumpEvents();
    // Whether the player's mouse and keys reach Input (not while a replay plays).
    void SetFeedsInput(bool feeds) { feedsInput_ = feeds; }
    void Present();
    int width() const { return width_; }
    // Nobody sees an offscreen window's own pixels.
    bool offscreen() const { return offscreen_; }
    int height() const { return height_; }
    // Pixel size of the drawable (differs from width/height on high-density screens).
    int drawableWidth() const;
    // Drawn pixels per window pixel: 2 or 3 on a phone's browser and a high-density
    // display, where the picture has more pixels than pointer positions count.
    float pixelRatio() const { return pixelRatio_; }
    int drawableHeight() const;
    // The display's refresh rate in Hz, 0 when it does not say.
    int refreshRate() const;
    bool minimised() const;
    SDL_Window* handle() const { return window_; }

    // The window being drawn into, if any.
    static Window* Current();

    // Called just before the GL context goes away, while it is still current,
    // so whoever holds GL objects can release them. Returns an id for removal.
    int AddCloseListener(std::function<void()> listener);
    void RemoveCloseListener(int id);

private:
    Window() = default;
    void Place(const Options& options);
    void SetIcon(const std::filesystem::path& file);
    void TellFocus(int windowEvent);
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    int width_ = 0, height_ = 0;
    float pixelRatio_ = 1;
    void MeasurePixelRatio();
    bool fullscreen_ = false;
    WindowPlace place_;                 // the last place out of full screen
    std::filesystem::path placeFile_;
    bool offscreen_ = false;
    bool feedsInput_ = true;
    std::vector<std::pair<int, std::function<void()>>> closeListeners_;
    int nextListener_ = 0;
};
