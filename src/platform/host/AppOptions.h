#pragma once
// The game's command line. The engine layer parses what it knows itself; the
// layers' lists add options of their own (AddGameOption), whose values reach
// their run hooks through `extras`.
#include <map>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;     // no window, no sound
    bool endsItself = false;   // a windowed replay ends as a headless one does (a page watching it)
    std::string scene;         // start here instead of the build list's first scene
    int frames = -1;           // stop after this many frames (-1: until the window closes)
    float frameTime = 1.f / 60.f;  // fixed frame time when frames are counted or headless
    bool frameTimeGiven = false;   // --frame-time was on the command line
    std::string dataDir;       // where the progress store lives
    std::string assets;        // another assets folder
    std::string screenshot;    // write a PNG of the last frame
    int windowWidth = 1280;    // the window's size in pixels (--window WxH); a run
    int windowHeight = 720;    // without a window takes it as its screen size
    bool windowGiven = false;  // --window was on the command line: a one-off size, not remembered
    bool debugDraw = false;    // draw the physics world on top
    bool verbose = false;      // the whole log on the terminal too, not only warnings and errors
    bool help = false;         // print the usage and stop
    bool version = false;      // print the version and stop
    std::string replay;        // feed this recorded input, frame by frame
    std::string record;        // write this run's input as a replay
    std::string dump;          // write the engine's state at exit
    std::map<std::string, std::string> extras;  // registered options by name ("--quest"), with their values

    // An option a layer adds: `--name VALUE`, listed in the usage in the order added.
    static void AddGameOption(std::string name, std::string value, std::string help);
    // Nobody closes this run: a replay ends itself, and the ad network's answers
    // follow the frames, as in a headless or counted run.
    bool unattended() const { return headless || frames >= 0 || endsItself; }

    // The value of a registered option, or empty.
    std::string Value(const std::string& name) const;

    // Nothing, and `error` set, for a bad command line.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    // The synopsis, then a line for every option.
    static std::string Usage();
};
