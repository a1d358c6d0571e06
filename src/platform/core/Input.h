#pragma once
// Pointer and key state for the frame. Positions are pixels with the origin at
// the bottom-left and y up. A window feeds it from SDL events; tests and
// replays feed it directly. Events queued between frames apply at the next frame.
// The scroll wheel counts notches (y up/away from the user positive), summed
// over the events of one frame.
#include <string>

#include "platform/math/Vector3.h"

enum class KeyCode {
    None, Escape, Space, Return, Backspace, LeftArrow, RightArrow, UpArrow, DownArrow, F11,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftControl, RightControl,
    Count
};

class Input {
public:
    static Vector3 mousePosition() { return {pointer_.x, pointer_.y, 0}; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static int touchCount() { return held_[0] ? 1 : 0; }
    static Vector2 mouseScrollDelta() { return scroll_; }

    // Feeding.
    static void MovePointer(Vector2 pixels);
    static void PressPointer(int button = 0);
    static void ReleasePointer(int button = 0);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void Scroll(Vector2 notches);

private:
    friend class Engine;
    static void Reset();
    static void NewFrame();

    static constexpr int kButtons = 3;
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    static inline Vector2 pointer_;
    static inline Vector2 scroll_, queuedScroll_;
    static inline bool held_[kButtons] = {};
    static inline bool down_[kButtons] = {}, up_[kButtons] = {};
    static inline bool queuedDown_[kButtons] = {}, queuedUp_[kButtons] = {};
    static inline bool keyHeld_[kKeys] = {}, keyDown_[kKeys] = {}, keyQueuedDown_[kKeys] = {};
};
