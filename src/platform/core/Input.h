#pragma once
// Pointer and key state for the frame. Positions are pixels with the origin at
// the bottom-left and y up. A window feeds it from SDL events; tests and
// replays feed it directly. Events queued between frames apply at the next
// frame, so a press and a release fed before the same frame are both seen.
// The scroll wheel counts notches (y up/away from the user positive), summed
// over the events of one frame. A listener hears every feed call in order (a
// recorder writes them down).
//
// Keys are known by their place on the keyboard, named as the key in that place
// on a US keyboard, so the game's keys sit where they should on every layout. A
// shortcut named by its letter (Ctrl+Z) asks GetKeyDownByLetter instead: the
// letter the player's layout gives the key, when its feeder knows one.
//
// A key still held when a scene loads belongs to the scene before: the new one
// does not see it held, nor its release, until it is pressed again (the level's
// gas key held as the map opens must not scroll it).
#include <functional>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

enum class KeyCode {
    None,
    Escape, Space, Return, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// One call that fed the input: what a recorder stores.
struct InputFeed {
    enum class Kind { PointerMove, PointerDown, PointerUp, KeyDown, KeyUp, Scroll };
    Kind kind;
    Vector2 position;  // the pointer's position after the call (every kind)
    int button = 0;
    KeyCode key = KeyCode::None;
    Vector2 notches;   // Scroll
    KeyCode letter = KeyCode::None;  // KeyDown: the key's letter on the player's layout, when not `key`
};

class Input {
public:
    static Vector3 mousePosition() { return {pointer_.x, pointer_.y, 0}; }
    // Where the pointer was when the primary button last went down: with a press,
    // moves and a release fed before one frame, mousePosition is already where the
    // release was.
    static Vector2 pressPosition() { return pressPosition_; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key whose letter on the player's layout is `letter` went down this frame.
    static bool GetKeyDownByLetter(KeyCode letter);
    static int touchCount() { return held_[0] ? 1 : 0; }
    static Vector2 mouseScrollDelta() { return scroll_; }

    // Feeding.
    static void MovePointer(Vector2 pixels);
    static void PressPointer(int button = 0);
    static void ReleasePointer(int button = 0);
    // `letter`: what the player's layout prints on the key in place `key`, when it differs.
    static void PressKey(KeyCode key, KeyCode letter = KeyCode::None);
    static void ReleaseKey(KeyCode key);
    static void Scroll(Vector2 notches);

    // One listener at a time; an empty function removes it.
    static void SetFeedListener(std::function<void(const InputFeed&)> listener);

private:
    friend class Engine;
    static void Reset();
    static void NewFrame();
    static void ForgetHeldKeys();
    static void Tell(InputFeed::Kind kind, int button, KeyCode key, Vector2 notches = {},
                     KeyCode letter = KeyCode::None);

    static constexpr int kButtons = 3;
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    static inline Vector2 pointer_;
    static inline Vector2 pressPosition_, queuedPressPosition_;
    static inline Vector2 scroll_, queuedScroll_;
    static inline bool held_[kButtons] = {};
    static inline bool down_[kButtons] = {}, up_[kButtons] = {};
    static inline bool queuedDown_[kButtons] = {}, queuedUp_[kButtons] = {};
    static inline bool keyHeld_[kKeys] = {}, keyDown_[kKeys] = {}, keyUp_[kKeys] = {};
    static inline bool keyQueuedDown_[kKeys] = {}, keyQueuedUp_[kKeys] = {};
    static inline bool letterDown_[kKeys] = {}, letterQueuedDown_[kKeys] = {};
    static inline bool keyForgotten_[kKeys] = {};  // held across a scene load, not yet released
    static inline std::function<void(const InputFeed&)> listener_;
};
