/*
 * Takes each dimension from the current window if it is positive there, otherwise from a stored
 * fallback; SetSize ignores zero and negative values, so the results stay above zero.
 */
#include "platform/render/Screen.h"

#include "platform/host/Window.h"

namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

float Screen::pixelRatio() {
    const Window* w = Window::Current();
    return w ? w->pixelRatio() : 1.f;
}

int Screen::width() {
    const Window* w = Window::Current();
    return w && w->width() > 0 ? w->width() : gWidth;
}

int Screen::height() {
    const Window* w = Window::Current();
    return w && w->height() > 0 ? w->height() : gHeight;
}

void Screen::SetSize(int width, int height) {
    if (width > 0) gWidth = width;
    if (height > 0) gHeight = height;
}
