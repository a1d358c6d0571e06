#pragma once
// The game's outer loop: options, the progress store, the engine, the first
// scene, then frames until the window closes or the frame count is reached.
#include <string>
#include <vector>

#include "platform/host/AppOptions.h"

class Application {
public:
    // Exit status: 0 done, 1 no screenshot written or the data folder in use by another game or tool,
    // 2 bad command line or content (a malformed scene).
    static int Main(const std::vector<std::string>& args);
    static int Run(const AppOptions& options);

#ifdef __EMSCRIPTEN__
    static constexpr bool kCanQuit = false;  // a web page does not close itself: no quit to offer
#else
    static constexpr bool kCanQuit = true;
#endif

    // Ends the run after the current frame, as closing the window does (the game's quit button).
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // Takes a quit request back before the frame ends (a run that plays on after the quit button).
    static void CancelQuit() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};
