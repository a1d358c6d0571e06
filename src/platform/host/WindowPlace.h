#pragma once
// Where the game window opens, and what of it the game remembers between runs.
//
// A window opens whole within the usable area of a screen (the desktop without
// its panels, less the window's own frame): a size larger than that area
// shrinks to it at the same shape, and a remembered position that lies on no
// screen any more (a monitor unplugged) gives way to the centre of the first
// one. Nothing is ever smaller than kMinWidth x kMinHeight unless the screen
// itself is.
//
// The place (top-left corner, size, full screen) is kept as a small JSON file,
// {"x": 40, "y": 30, "width": 1280, "height": 720, "fullscreen": false}: a
// missing file is a first start; a malformed one is reported naming the file
// and the field, and ignored.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct WindowPlace {
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 360;

    // A rectangle of the desktop, in its pixels, y down.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    int x = 0, y = 0;  // the top-left corner of the window's contents
    int width = 1280, height = 720;
    bool fullscreen = false;

    // The place for a window that asks for `width` x `height`: the remembered place when
    // there is one and it lies on a screen, else that size centred on the first screen;
    // either way kept whole within the screen it lies on. `screens` are usable areas,
    // the first being the main one; with none, the asked place is returned as it is.
    static WindowPlace Fit(int width, int height, const std::optional<WindowPlace>& remembered,
                           const std::vector<Area>& screens);

    // The remembered place; nothing for a missing file, and nothing with `problem` set
    // ("FILE: what") for one that cannot be read or holds no valid place.
    static std::optional<WindowPlace> Load(const std::filesystem::path& file, std::string& problem);
    // Writes the place (through a temporary file, so a crash leaves the old one); false
    // when it cannot be written.
    bool Save(const std::filesystem::path& file) const;
};
