#pragma once
// How the game turns a replay's piece steps into pointer gestures: the engine
// layer knows neither pieces nor their cameras. The game program's list
// installs one provider; without it a piece step cannot be played.
#include <memory>
#include <string>

#include "platform/run/PointerGesture.h"
#include "platform/math/Vector2.h"

class ReplayGestures {
public:
    virtual ~ReplayGestures() = default;
    // Moves the piece named `piece` to world x, y. Throws GestureError when there is no such piece.
    virtual std::unique_ptr<PointerGesture> Drag(const std::string& piece, Vector2 to) = 0;
    // Turns the selected piece to `angle` degrees. Throws GestureError when nothing can be turned.
    virtual std::unique_ptr<PointerGesture> Rotate(float angle) = 0;

    static ReplayGestures* Get() { return provider_.get(); }
    static void Install(std::unique_ptr<ReplayGestures> p) { provider_ = std::move(p); }

private:
    static inline std::unique_ptr<ReplayGestures> provider_;
};
