#pragma once
// The size of the screen in pixels, as pointer positions and cameras count
// them: the window's size when there is one, otherwise a size set for runs
// without a window (1280x720 unless changed).
#include "platform/math/Vector2.h"

class Screen {
public:
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Drawn pixels per screen pixel (Window::pixelRatio); 1 without a window.
    static float pixelRatio();
    // Used only while no window exists (headless runs and tests).
    static void SetSize(int width, int height);
};
