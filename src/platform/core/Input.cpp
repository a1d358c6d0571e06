/*
 * Turns pointer, key and wheel events into state that holds still for one frame. The feed calls
 * put an event in the queue and tell the listener (only the pointer's position changes at once),
 * and NewFrame moves the queue into the held, down and up flags that the getters read. A button or
 * key outside the arrays is refused on both sides, so it reads as false and feeds nothing.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace {
bool ValidButton(int b) { return b >= 0 && b < 3; }
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && held_[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && down_[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && up_[b]; }
// A forgotten key stays held inside, so a repeated press of it is no new down, but it is not
// reported as held.
bool Input::GetKey(KeyCode k) {
    return ValidKey(k) && keyHeld_[static_cast<int>(k)] && !keyForgotten_[static_cast<int>(k)];
}
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && keyDown_[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && keyUp_[static_cast<int>(k)]; }
bool Input::GetKeyDownByLetter(KeyCode k) { return ValidKey(k) && letterDown_[static_cast<int>(k)]; }

void Input::SetFeedListener(std::function<void(const InputFeed&)> listener) { listener_ = std::move(listener); }

void Input::Tell(InputFeed::Kind kind, int button, KeyCode key, Vector2 notches, KeyCode letter) {
    if (listener_) listener_(InputFeed{kind, pointer_, button, key, notches, letter});
}

void Input::MovePointer(Vector2 pixels) {
    pointer_ = pixels;
    Tell(InputFeed::Kind::PointerMove, 0, KeyCode::None);
}

void Input::PressPointer(int b) {
    if (!ValidButton(b)) return;
    queuedDown_[b] = true;
    if (b == 0) queuedPressPosition_ = pointer_;
    Tell(InputFeed::Kind::PointerDown, b, KeyCode::None);
}

void Input::ReleasePointer(int b) {
    if (!ValidButton(b)) return;
    queuedUp_[b] = true;
    Tell(InputFeed::Kind::PointerUp, b, KeyCode::None);
}

void Input::PressKey(KeyCode k, KeyCode letter) {
    if (!ValidKey(k)) return;
    keyQueuedDown_[static_cast<int>(k)] = true;
    // The listener gets a letter only when it differs from the place. PressKey(A, Q) queues a down
    // for place A and letter Q; PressKey(D) queues both for D.
    if (letter == k) letter = KeyCode::None;
    const KeyCode printed = ValidKey(letter) ? letter : k;
    letterQueuedDown_[static_cast<int>(printed)] = true;
    Tell(InputFeed::Kind::KeyDown, 0, k, {}, letter);
}

void Input::ReleaseKey(KeyCode k) {
    if (!ValidKey(k)) return;
    keyQueuedUp_[static_cast<int>(k)] = true;
    Tell(InputFeed::Kind::KeyUp, 0, k);
}

void Input::Scroll(Vector2 notches) {
    queuedScroll_ += notches;
    Tell(InputFeed::Kind::Scroll, 0, KeyCode::None, notches);
}

// Drops queued events too, so nothing fed before shows in the next frame; the listener stays.
void Input::Reset() {
    pointer_ = pressPosition_ = queuedPressPosition_ = {};
    scroll_ = queuedScroll_ = {};
    for (bool* flags : {held_, down_, up_, queuedDown_, queuedUp_}) std::fill(flags, flags + kButtons, false);
    for (bool* flags : {keyHeld_, keyDown_, keyUp_, keyQueuedDown_, keyQueuedUp_, letterDown_, letterQueuedDown_,
                        keyForgotten_}) {
        std::fill(flags, flags + kKeys, false);
    }
}

void Input::NewFrame() {
    // A press and a release queued for the same frame still show as a click:
    // down this frame, up the next. Keys work the same way.
    for (int b = 0; b < kButtons; ++b) {
        down_[b] = queuedDown_[b] && !held_[b];
        if (b == 0 && down_[b]) pressPosition_ = queuedPressPosition_;
        // With both queued, the release waits: frame 1 gives down and held while queuedUp_ stays
        // set, and frame 2 finds it and gives up. A release of a button that is not held is
        // dropped without an up.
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
    // Letters have no held state, so a press fed again for a key already held shows here though
    // keyDown_ stays false.
    std::copy(letterQueuedDown_, letterQueuedDown_ + kKeys, letterDown_);
    std::fill(letterQueuedDown_, letterQueuedDown_ + kKeys, false);
    for (int k = 0; k < kKeys; ++k) {
        // Must run before keyUp_ is worked out: clearing held and the queued release hides the up,
        // while a press queued with it still counts as a new down.
        if (keyForgotten_[k] && keyQueuedUp_[k]) {  // its release ends it unheard
            keyForgotten_[k] = keyHeld_[k] = keyQueuedUp_[k] = false;
        }
        keyDown_[k] = keyQueuedDown_[k] && !keyHeld_[k];
        keyUp_[k] = keyQueuedUp_[k] && keyHeld_[k] && !keyQueuedDown_[k];
        if (keyQueuedDown_[k]) {
            keyHeld_[k] = true;
            keyQueuedDown_[k] = false;
        } else if (keyQueuedUp_[k]) {
            keyHeld_[k] = false;
            keyQueuedUp_[k] = false;
        }
    }
}

void Input::ForgetHeldKeys() {
    for (int k = 0; k < kKeys; ++k) {
        if (keyHeld_[k]) keyForgotten_[k] = true;
        keyDown_[k] = keyUp_[k] = letterDown_[k] = false;
    }
}
