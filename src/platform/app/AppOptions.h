#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;     // no window, no sound
    std::string scene;         // start here instead of the build list's first scene
    int frames = -1;           // stop after this many frames (-1: until the window closes)
    float frameTime = 1.f / 60.f;  // fixed frame time when frames are counted or headless
    std::string dataDir;       // where the progress store lives
    std::string assets;        // another assets folder
    std::string screenshot;    // write a PNG of the last frame
    bool debugDraw = false;    // draw the physics world on top

    // Nothing, and `error` set, for a bad command line.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
