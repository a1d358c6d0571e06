#pragma once
// The run in a web page, where the browser owns the loop: each animation frame
// steps the game once when a person plays (wall-clock frames), or as many
// fixed frames as fit in about 12 ms when the frames are fixed (a replay, a
// counted run), so an automated run goes as fast as the page can draw. When
// the run ends the page hears of it through Module.onRunEnd(status); of the
// first animation frame's picture through Module.onFirstFrame().
// Only the web build compiles it (the desktop's Application runs its own loop).
#include <optional>

#include "platform/host/AppOptions.h"
#include "platform/host/Window.h"

class BrowserLoop {
public:
    // Starts the run and returns at once (0, or 2 when it cannot start).
    static int Start(const AppOptions& options, const std::optional<Window::Options>& window);
};
