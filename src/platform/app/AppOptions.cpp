/*
 * Turns the command-line words into an AppOptions in one pass from left to right, each option
 * overwriting its default, so the last of a repeated option wins. The first fault ends the pass
 * with a message in `error` and no result; the check that involves two options waits until the
 * pass is over.
 */
#include "platform/app/AppOptions.h"

#include <charconv>

namespace {
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check refuses trailing text: "12x" parses as 12 but stops at the x, so it fails.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
    // std::stof throws on text that is no number or is out of range; both become a plain false.
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

const char* AppOptions::Usage() {
    return "usage: hayride [--headless] [--scene NAME] [--frames N] [--frame-time S]\n"
           "               [--data-dir DIR] [--assets DIR] [--screenshot FILE.png] [--debug-draw]\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word and moves i onto it, so the loop's own ++i then steps past the
        // value.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--debug-draw") {
            o.debugDraw = true;
        } else if (a == "--scene") {
            if (!(v = value("a scene name"))) return std::nullopt;
            o.scene = *v;
        } else if (a == "--frames") {
            if (!(v = value("a frame count"))) return std::nullopt;
            if (!ParseInt(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--frame-time") {
            if (!(v = value("seconds"))) return std::nullopt;
            // Written as !(x > 0) so that NaN, which std::stof accepts, is refused too.
            if (!ParseFloat(*v, o.frameTime) || !(o.frameTime > 0) || o.frameTime > 1) {
                error = "--frame-time needs seconds in (0, 1], not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!(v = value("a folder"))) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--assets") {
            if (!(v = value("a folder"))) return std::nullopt;
            o.assets = *v;
        } else if (a == "--screenshot") {
            if (!(v = value("a file name"))) return std::nullopt;
            o.screenshot = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked last so the two options may come in either order. A negative count is refused above,
    // so frames is below 0 here only when --frames was not given.
    if (o.headless && o.frames < 0) {
        error = "--headless needs --frames N";
        return std::nullopt;
    }
    return o;
}
