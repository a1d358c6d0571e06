#include "platform/host/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "BuildSettings.h"
#include "platform/host/AppOptions.h"
#include "platform/core/Log.h"

namespace {
std::string Scheme(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return "";
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

// A headless run has no desktop to open anything on.
void UrlOpener::Install(Engine&, const AppOptions& options, Window*) {
    if (options.headless) Capture(false);
}

bool UrlOpener::Allowed(const std::string& url) {
    const std::string scheme = Scheme(url);
    if (scheme != "https" && scheme != "http" && scheme != "market") return false;
    // Nothing that a handler could read as a second argument or a second line.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

std::string UrlOpener::WebPageFor(const std::string& marketUrl) {
    const std::string base = BuildSettings::kStoreWebPage;
    if (StartsWith(marketUrl, "market://details?")) return base + "details?" + marketUrl.substr(17);
    if (StartsWith(marketUrl, "market://search?")) return base.substr(0, base.rfind("apps/")) + "search?" +
                                                          marketUrl.substr(16) + "&c=apps";
    return "";
}

bool UrlOpener::Open(const std::string& url) {
    if (!Allowed(url)) {
        Log::Warning("not opening '" + url + "': only https:, http: and market: addresses are opened");
        return false;
    }
    if (Hand(url)) return true;
    if (Scheme(url) != "market") return false;
    const std::string web = WebPageFor(url);
    return !web.empty() && Hand(web);
}

bool UrlOpener::Hand(const std::string& url) {
    if (capturing_) {
        captured_.push_back(url);
        Log::Write("URL: " + url);
        return Scheme(url) != "market" || captureOpensMarket_;
    }
#ifdef __EMSCRIPTEN__
    // A browser has no store app: market: addresses go to the store's web page.
    if (Scheme(url) == "market") return false;
#endif
    // On the web SDL opens it in a new tab.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("the desktop could not open '" + url + "': " + SDL_GetError());
    return false;
}

void UrlOpener::Capture(bool desktopOpensMarket) {
    capturing_ = true;
    captureOpensMarket_ = desktopOpensMarket;
    captured_.clear();
}

void UrlOpener::StopCapture() {
    capturing_ = false;
    captured_.clear();
}
