/*
 * Plays a replay's events into Input at the frames they are due, stretching presses, drags and
 * rotations over several frames as one gesture at a time. BeforeFrame advances the running
 * gesture, then passes due events to Feed, which sends keys, wheel and pointer events straight to
 * Input and hands the others to StartGesture. A GestureError from creating or stepping a gesture
 * leaves here as a ReplayError that names the file and the event.
 */
#include "platform/run/ReplayPlayer.h"

#include "platform/run/ReplayError.h"
#include "platform/run/ReplayGestures.h"
#include "platform/run/UiPressGesture.h"
#include "platform/core/Input.h"
#include "platform/render/Screen.h"

namespace {
// Scales each axis on its own: on a 1920x1080 screen, replay pixel (640, 360) becomes (960, 540).
Vector2 ReplayToScreen(Vector2 replayPixels) {
    return {replayPixels.x * static_cast<float>(Screen::width()) / Replay::kScreenWidth,
            replayPixels.y * static_cast<float>(Screen::height()) / Replay::kScreenHeight};
}

const char* KindName(ReplayEvent::Kind k) {
    switch (k) {
        case ReplayEvent::Kind::Key: return "key";
        case ReplayEvent::Kind::Pointer: return "pointer";
        case ReplayEvent::Kind::Press: return "press";
        case ReplayEvent::Kind::Drag: return "drag";
        case ReplayEvent::Kind::Wheel: return "wheel";
        default: return "rotate";
    }
}
}  // namespace

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

void ReplayPlayer::BeforeFrame(long long frame) {
    // The gesture steps before new events are fed, so one that ends here frees the pointer for an
    // event due in this same frame.
    if (gesture_) StepGesture();
    // Stops at the first event of a later frame, so the list has to be in frame order.
    for (; next_ < replay_.events.size() && replay_.events[next_].frame <= frame; ++next_) {
        Feed(replay_.events[next_]);
    }
}

void ReplayPlayer::Feed(const ReplayEvent& e) {
    const bool usesPointer = e.kind != ReplayEvent::Kind::Key && e.kind != ReplayEvent::Kind::Wheel;
    if (usesPointer && gesture_) {
        throw ReplayError(replay_.file, e.index,
                          std::string(KindName(e.kind)) + " at t=" + std::to_string(e.t) +
                              " while the pointer is still busy with event " + std::to_string(gestureEvent_));
    }
    switch (e.kind) {
        case ReplayEvent::Kind::Key:
            if (e.down) Input::PressKey(e.key, e.letter);
            else Input::ReleaseKey(e.key);
            break;
        case ReplayEvent::Kind::Wheel: Input::Scroll({0, e.notches}); break;
        case ReplayEvent::Kind::Pointer:
            // The pointer moves before the button changes, so a press or release lands at the
            // event's own position.
            Input::MovePointer(ReplayToScreen(e.position));
            if (e.pointer == ReplayEvent::PointerAction::Down) Input::PressPointer(0);
            if (e.pointer == ReplayEvent::PointerAction::Up) Input::ReleasePointer(0);
            break;
        default: StartGesture(e); break;
    }
}

void ReplayPlayer::StartGesture(const ReplayEvent& e) {
    try {
        if (e.kind == ReplayEvent::Kind::Press) {
            gesture_ = std::make_unique<UiPressGesture>(e.target);
        } else {
            ReplayGestures* pieces = ReplayGestures::Get();
            if (!pieces) throw GestureError("this program cannot play piece steps");
            gesture_ = e.kind == ReplayEvent::Kind::Drag ? pieces->Drag(e.target, e.to) : pieces->Rotate(e.angle);
        }
    } catch (const GestureError& error) {
        throw ReplayError(replay_.file, e.index, error.what());
    }
    gestureEvent_ = e.index;
    gestureStep_ = 0;
    // The first step runs in the starting frame. A press due at frame 30 goes down before frame
    // 30, comes up before frame 31, and its gesture is dropped before frame 32.
    StepGesture();
}

void ReplayPlayer::StepGesture() {
    bool running = false;
    try {
        running = gesture_->Step(gestureStep_++);
    } catch (const GestureError& error) {
        throw ReplayError(replay_.file, gestureEvent_, error.what());
    }
    if (!running) gesture_.reset();
}
