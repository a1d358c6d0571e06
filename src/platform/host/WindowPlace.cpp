/*
 * Works out where the window goes and keeps that place in a small JSON file between runs. Load
 * reads the file, Fit turns its answer and the usable screens into a place that can be shown, and
 * Save writes the place back under the keys Load demands. Window::Place calls Fit a second time
 * with its first result once the frame's size is known, so Fit must accept its own output as the
 * remembered place.
 */
#include "platform/host/WindowPlace.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/schema/JsonReader.h"

namespace {
using nlohmann::json;

long long Overlap(const WindowPlace& p, const WindowPlace::Area& a) {
    // Both spans are checked below because two negative ones would multiply to a positive area.
    const long long w = std::min(p.x + p.width, a.x + a.width) - std::max(p.x, a.x);
    const long long h = std::min(p.y + p.height, a.y + a.height) - std::max(p.y, a.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The screen holding most of the window, or none when it is on no screen at all.
const WindowPlace::Area* ScreenOf(const WindowPlace& p, const std::vector<WindowPlace::Area>& screens) {
    const WindowPlace::Area* best = nullptr;
    long long most = 0;
    for (const WindowPlace::Area& a : screens) {
        // On a tie the earlier screen wins, and touching edges count as no overlap.
        if (const long long o = Overlap(p, a); o > most) {
            most = o;
            best = &a;
        }
    }
    return best;
}

// Shrinks the size to the area at the same shape, then moves the window into it.
void KeepWithin(WindowPlace& p, const WindowPlace::Area& a) {
    // One factor serves both sides: 1280x720 in a 640x700 area gives 0.5, so 640x360. This may go
    // below the minimum size, as fitting the screen comes last.
    const double scale = std::min({1.0, static_cast<double>(a.width) / p.width, static_cast<double>(a.height) / p.height});
    if (scale < 1) {
        p.width = std::max(1, static_cast<int>(p.width * scale));
        p.height = std::max(1, static_cast<int>(p.height * scale));
    }
    // The shrinking above keeps the upper bound from falling below the lower one, which std::clamp
    // requires; the area must be at least one pixel each way.
    p.x = std::clamp(p.x, a.x, a.x + a.width - p.width);
    p.y = std::clamp(p.y, a.y, a.y + a.height - p.height);
}

int Whole(const json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) throw std::runtime_error(std::string("field '") + key + "' needs a whole number");
    const long long v = it->get<long long>();
    // The limit keeps sums such as x + width well inside an int.
    if (v < -100000 || v > 100000) throw std::runtime_error(std::string("field '") + key + "' is out of range");
    return static_cast<int>(v);
}
}  // namespace

WindowPlace WindowPlace::Fit(int width, int height, const std::optional<WindowPlace>& remembered,
                             const std::vector<Area>& screens) {
    WindowPlace p;
    p.width = std::max(width, kMinWidth);
    p.height = std::max(height, kMinHeight);
    // With no screen to measure against, the remembered place is ignored too.
    if (screens.empty()) return p;
    const Area* screen = nullptr;
    if (remembered) {
        WindowPlace r = *remembered;
        r.width = std::max(r.width, kMinWidth);
        r.height = std::max(r.height, kMinHeight);
        // Off every screen it keeps its size and only its position gives way.
        screen = ScreenOf(r, screens);
        // The remembered place replaces the requested size and carries its fullscreen flag along.
        p = r;
    }
    if (!screen) {
        screen = &screens.front();
        p.x = screen->x + (screen->width - p.width) / 2;
        p.y = screen->y + (screen->height - p.height) / 2;
    }
    KeepWithin(p, *screen);
    return p;
}

std::optional<WindowPlace> WindowPlace::Load(const std::filesystem::path& file, std::string& problem) {
    std::error_code ec;
    // A missing file leaves `problem` untouched, so the caller gives no warning.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        problem = file.string() + ": cannot be read";
        return std::nullopt;
    }
    try {
        const json j = JsonReader::Parse(text, file.string());
        if (!j.is_object()) throw std::runtime_error("a window place needs an object");
        WindowPlace p;
        p.x = Whole(j, "x");
        p.y = Whole(j, "y");
        p.width = Whole(j, "width");
        p.height = Whole(j, "height");
        if (p.width <= 0 || p.height <= 0) throw std::runtime_error("the size must be positive");
        const auto full = j.find("fullscreen");
        if (full == j.end() || !full->is_boolean()) throw std::runtime_error("field 'fullscreen' needs true or false");
        p.fullscreen = full->get<bool>();
        return p;
    } catch (const JsonError& e) {
        problem = e.what();
    } catch (const std::exception& e) {
        problem = file.string() + ": " + e.what();
    }
    return std::nullopt;
}

bool WindowPlace::Save(const std::filesystem::path& file) const {
    const json j = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    // Written beside the target and then renamed over it, so a failed write leaves the earlier
    // file as it was.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << j.dump() << "\n";
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}
