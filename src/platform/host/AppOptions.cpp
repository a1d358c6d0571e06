/*
 * Turns the command line into an AppOptions, or into an error text and no options. Parse walks the
 * arguments once, fills in fields as it meets them, and at the end checks the combinations that
 * depend on more than one option. Options added through AddGameOption live in one list that both
 * Parse and Usage read, so they must be added before either is called; their values land in
 * `extras`, where Value finds them.
 */
#include "platform/host/AppOptions.h"

#include <algorithm>
#include <charconv>

namespace {
// The whole string must be a number: for "12a" from_chars stops at the a, p is short of the end,
// and the answer is false though `out` already holds 12.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// stof throws when there is no number or it is out of range, and stops early at trailing text:
// "0.5s" uses 3 of 4 characters and is refused.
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
bool ParseWindowSize(const std::string& s, int& width, int& height) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    constexpr int kMin = 320, kMax = 8192;
    // Split at the first x, so "1280x720x2" leaves "720x2" for the height, which ParseInt refuses.
    // A missing side is an empty string and fails too.
    return ParseInt(s.substr(0, x), width) && ParseInt(s.substr(x + 1), height) && width >= kMin &&
           height >= kMin && width <= kMax && height <= kMax;
}

// `name` carries its dashes, since it is compared with the whole argument. `value` says what the
// option takes, both in the usage text and after "needs" in an error.
struct Registered {
    std::string name, value, help;
};

std::vector<Registered>& GameOptions() {
    static std::vector<Registered> options;
    return options;
}

// Null when there is none. The pointer goes into the vector, so adding an option may leave it
// dangling.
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
    struct Builtin {
        const char* name;
        const char* value;  // empty for a switch
        const char* help;
    };
    static constexpr Builtin kBuiltins[] = {
        {"--help", "", "print this help and exit"},
        {"--version", "", "print the version and exit"},
        {"--headless", "", "run with no window and no sound; needs --frames N or --replay FILE"},
        {"--ends-itself", "", "a windowed replay ends as a headless one does, ad answers counted in frames"},
        {"--scene", "NAME", "start in assets/scenes/NAME.json instead of the splash"},
        {"--frames", "N", "run N frames at the fixed frame time, then exit"},
        {"--frame-time", "S", "seconds per frame of a counted or headless run (default 1/60)"},
        {"--data-dir", "DIR", "keep progress and the log in DIR (default $XDG_DATA_HOME/hayride)"},
        {"--assets", "DIR", "read the game's scenes and resources from DIR"},
        {"--screenshot", "FILE.png", "with --frames N: draw offscreen and write the last frame"},
        {"--window", "WxH", "window size in pixels (default 1280x720), also a windowless run's screen"},
        {"--verbose", "", "show every log line here (all are in hayride.log in the data folder)"},
        {"--debug-draw", "", "draw the physics shapes over the picture"},
        {"--replay", "FILE", "play recorded input from FILE instead of yours"},
        {"--record", "FILE", "write your input to FILE as a replay when the window closes"},
        {"--dump", "FILE", "write every object's state to FILE at exit"},
    };
    std::string synopsis = "usage: hayride";
    std::string lines;
    size_t width = 0;  // of the widest "--name VALUE", so the helps line up
    const auto entry = [](const std::string& name, const std::string& value) {
        return value.empty() ? name : name + " " + value;
    };
    // The widest entry must be known before the first line is laid out; it also keeps width -
    // e.size() below from going under zero.
    for (const Builtin& b : kBuiltins) width = std::max(width, entry(b.name, b.value).size());
    for (const Registered& r : GameOptions()) width = std::max(width, entry(r.name, r.value).size());
    size_t column = synopsis.size();
    const auto add = [&](const std::string& name, const std::string& value, const std::string& help) {
        const std::string e = entry(name, value);
        // The 3 is a space and two brackets. At column 90, "--frames N" would reach 103, past 100,
        // so it starts a new line under the first option; 14 is the width of that indent.
        if (column + e.size() + 3 > 100) {
            synopsis += "\n              ";
            column = 14;
        }
        synopsis += " [" + e + "]";
        column += e.size() + 3;
        lines += "  " + e + std::string(width - e.size() + 2, ' ') + help + "\n";
    };
    for (const Builtin& b : kBuiltins) add(b.name, b.value, b.help);
    for (const Registered& r : GameOptions()) add(r.name, r.value, r.help);
    return synopsis + "\n" + lines;
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Stepping i here makes the loop skip the value, while `a` still refers to the option's
        // own name for errors and for `extras`.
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
        } else if (a == "--ends-itself") {
            o.endsItself = true;
        } else if (a == "--debug-draw") {
            o.debugDraw = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--scene") {
            if (!text("a scene name", o.scene)) return std::nullopt;
        } else if (a == "--frames") {
            if (!(v = value("a frame count"))) return std::nullopt;
            // A negative count is refused because the headless check below reads it as not given;
            // 0 is allowed.
            if (!ParseInt(*v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--frame-time") {
            if (!(v = value("seconds"))) return std::nullopt;
            // Written as !(x > 0) so that a NaN, which stof reads from "nan", is refused too.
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
            if (!ParseWindowSize(*v, o.windowWidth, o.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT in pixels, each 320..8192, not '" + *v + "'";
                return std::nullopt;
            }
            o.windowGiven = true;
        } else if (a == "--replay") {
            if (!text("a replay file", o.replay)) return std::nullopt;
        } else if (a == "--record") {
            if (!text("a file name", o.record)) return std::nullopt;
        } else if (a == "--dump") {
            if (!text("a file name", o.dump)) return std::nullopt;
        } else if (const Registered* r = FindGameOption(a)) {
            // Reached only when no built-in name matched, so a game option cannot replace one.
            // Given twice, the later value stands.
            if (!(v = value(r->value))) return std::nullopt;
            o.extras[a] = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Ahead of the checks on combinations, so "--headless --help" still gives help. A bad option
    // anywhere in the line has already failed by now.
    if (o.help || o.version) return o;
    // With no window to close, a headless run needs a frame count or a replay to end it.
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
