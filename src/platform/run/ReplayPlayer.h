#pragma once
// Feeds a replay into the input layer: before each frame, every event due at
// that frame, in file order. Keys, wheel and pointer events go in as they are (pointer
// pixels scaled from the 1280x720 replay screen to the screen in use); a press
// and the game's piece steps become pointer gestures that run over the next
// frames. While a gesture runs it owns the pointer: a pointer event, press or
// piece step that falls due then is a fault of the replay.
#include <memory>

#include "platform/run/PointerGesture.h"
#include "platform/run/Replay.h"

class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);

    // Feeds what frame `frame` gets. Throws ReplayError naming the file and the event.
    void BeforeFrame(long long frame);
    // Every event has been fed and no gesture runs any more.
    bool done() const { return next_ == replay_.events.size() && !gesture_; }
    const Replay& replay() const { return replay_; }

private:
    void Feed(const ReplayEvent& e);
    void StartGesture(const ReplayEvent& e);
    void StepGesture();

    Replay replay_;
    size_t next_ = 0;
    std::unique_ptr<PointerGesture> gesture_;
    size_t gestureEvent_ = 0;
    int gestureStep_ = 0;
};
