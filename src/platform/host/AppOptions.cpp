#include "platform/host/AppOptions.h"

#include <charconv>

namespace {
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseOptionFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// "WxH", each side within what a screen can be.
bool ParseSize(const std::string& s, int& width, int& height) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    constexpr int kMin = 320, kMax = 8192;
    return ParseInt(s.substr(0, x), width) && ParseInt(s.substr(x + 1), height) && width >= kMin &&
           height >= kMin && width <= kMax && height <= kMax;
}

struct Registered {
    std::string name, value, help;
};

std::vector<Registered>& GameOptions() {
    static std::vector<Registered> options;
    return options;
}

const Registered* FindGameOption(const std::string& name) {
    for (const Registered& r : GameOptions()) {
        if (r.name == name) return &r;
    }
    return nullptr;
}
}  // namespace

void AppOptions::AddGameOption(std::string name, std::string value, std::string help) {
    GameOptions().push_back({std::move(name), std::move(value), std::move(help)});
}

std::string AppOptions::Value(const std::string& name) const {
    auto it = extras.find(name);
    return it == extras.end() ? std::string() : it->second;
}

std::string AppOptions::Usage() {
    std::string usage =
        "usage: hayride [--help] [--version] [--headless] [--scene NAME] [--frames N] [--frame-time S]\n"
        "               [--data-dir DIR] [--assets DIR] [--screenshot FILE.png] [--window WxH]\n"
        "               [--debug-draw] [--replay FILE] [--record FILE] [--dump FILE]";
    for (const Registered& r : GameOptions()) usage += " [" + r.name + " " + r.value + "]";
    usage += "\n";
    usage += "  --window WxH: the window's size in pixels (default 1280x720); screenshots and runs\n"
             "               without a window take it as the screen's size\n";
    for (const Registered& r : GameOptions()) usage += "  " + r.name + " " + r.value + ": " + r.help + "\n";
    return usage;
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const std::string& what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        auto text = [&](const char* what, std::string& into) {
            const std::string* v = value(what);
            if (v) into = *v;
            return v != nullptr;
        };
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--debug-draw") {
            o.debugDraw = true;
        } else if (a == "--scene") {
            if (!text("a scene name", o.scene)) return std::nullopt;
        } else if (a == "--frames") {
            if (!(v = value("a frame count"))) return std::nullopt;
            if (!ParseInt(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--frame-time") {
            if (!(v = value("seconds"))) return std::nullopt;
            if (!ParseOptionFloat(*v, o.frameTime) || !(o.frameTime > 0) || o.frameTime > 1) {
                error = "--frame-time needs seconds in (0, 1], not '" + *v + "'";
                return std::nullopt;
            }
            o.frameTimeGiven = true;
        } else if (a == "--data-dir") {
            if (!text("a folder", o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!text("a folder", o.assets)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!text("a file name", o.screenshot)) return std::nullopt;
        } else if (a == "--window") {
            if (!(v = value("a size such as 1280x720"))) return std::nullopt;
            if (!ParseSize(*v, o.windowWidth, o.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT in pixels, each 320..8192, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--replay") {
            if (!text("a replay file", o.replay)) return std::nullopt;
        } else if (a == "--record") {
            if (!text("a file name", o.record)) return std::nullopt;
        } else if (a == "--dump") {
            if (!text("a file name", o.dump)) return std::nullopt;
        } else if (const Registered* r = FindGameOption(a)) {
            if (!(v = value(r->value))) return std::nullopt;
            o.extras[a] = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.help || o.version) return o;
    if (o.headless && o.frames < 0 && o.replay.empty()) {
        error = "--headless needs --frames N (or --replay FILE)";
        return std::nullopt;
    }
    if (!o.replay.empty() && !o.record.empty()) {
        error = "--replay and --record cannot be used together";
        return std::nullopt;
    }
    if (o.headless && !o.record.empty()) {
        error = "--record needs the window: it writes down a person's input";
        return std::nullopt;
    }
    return o;
}
