#pragma once
// Opens web and store addresses with the desktop's handler, through SDL's
// SDL_OpenURL (never a shell). Only https:, http: and market: addresses are
// opened; anything else is refused and logged. A store address the desktop
// cannot open (market://details?id=ID, market://search?q=Q) falls back to the
// store's web page for the same thing (BuildSettings::kStoreWebPage).
//
// Tests and headless runs capture instead: every address that would be handed
// to the desktop is recorded (and logged as "URL: " + address), and nothing
// is opened. A capture may pretend that the desktop handles market: addresses.
#include <string>
#include <vector>

class Engine;
class Window;
struct AppOptions;

class UrlOpener {
public:
    // Start-up: a headless run captures every address instead of opening it.
    static void Install(Engine& engine, const AppOptions& options, Window* window);
    // True when the desktop (or the capture) took the address or its fallback.
    static bool Open(const std::string& url);

    // The store's web page for a market: address ("" when it has none).
    static std::string WebPageFor(const std::string& marketUrl);
    static bool Allowed(const std::string& url);

    static void Capture(bool desktopOpensMarket = false);
    static void StopCapture();
    static bool capturing() { return capturing_; }
    // Addresses handed to the desktop (or the capture) since Capture, in order.
    static std::vector<std::string> Captured() { return captured_; }

private:
    static bool Hand(const std::string& url);

    static inline bool capturing_ = false;
    static inline bool captureOpensMarket_ = false;
    static inline std::vector<std::string> captured_;
};
