#include "platform/core/Input.h"

#include <algorithm>

namespace {
bool ValidButton(int b) { return b >= 0 && b < 3; }
}

bool Input::GetMouseButton(int b) { return ValidButton(b) && held_[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && down_[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && up_[b]; }
bool Input::GetKey(KeyCode k) { return keyHeld_[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return keyDown_[static_cast<int>(k)]; }

void Input::MovePointer(Vector2 pixels) { pointer_ = pixels; }

void Input::PressPointer(int b) {
    if (ValidButton(b)) queuedDown_[b] = true;
}

void Input::ReleasePointer(int b) {
    if (ValidButton(b)) queuedUp_[b] = true;
}

void Input::PressKey(KeyCode k) { keyQueuedDown_[static_cast<int>(k)] = true; }

void Input::ReleaseKey(KeyCode k) { keyHeld_[static_cast<int>(k)] = false; }

void Input::Scroll(Vector2 notches) { queuedScroll_ += notches; }

void Input::Reset() {
    pointer_ = {};
    scroll_ = queuedScroll_ = {};
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(queuedDown_), std::end(queuedDown_), false);
    std::fill(std::begin(queuedUp_), std::end(queuedUp_), false);
    std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyQueuedDown_), std::end(keyQueuedDown_), false);
}

void Input::NewFrame() {
    // A press and a release queued for the same frame still show as a click:
    // down this frame, up the next.
    for (int b = 0; b < kButtons; ++b) {
        down_[b] = queuedDown_[b] && !held_[b];
        up_[b] = queuedUp_[b] && held_[b] && !queuedDown_[b];
        if (queuedDown_[b]) {
            held_[b] = true;
            queuedDown_[b] = false;
        } else if (queuedUp_[b]) {
            held_[b] = false;
            queuedUp_[b] = false;
        }
    }
    scroll_ = queuedScroll_;
    queuedScroll_ = {};
    for (int k = 0; k < kKeys; ++k) {
        keyDown_[k] = keyQueuedDown_[k] && !keyHeld_[k];
        if (keyQueuedDown_[k]) keyHeld_[k] = true;
        keyQueuedDown_[k] = false;
    }
}
