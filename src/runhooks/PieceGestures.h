#pragma once
// The game's piece steps for replays: a drag of a named piece to a world
// point, and a turn of the selected piece, made of pointer input computed
// through the live camera each frame, so they go through the level camera's
// own pointer handling (and the rotation wheel's press handlers) as a finger
// would. In the driving view a drag first taps the piece, which switches to
// the building view, and waits for the view to settle.
#include <memory>
#include <string>

#include "platform/run/ReplayGestures.h"

class PieceGestures final : public ReplayGestures {
public:
    std::unique_ptr<PointerGesture> Drag(const std::string& piece, Vector2 to) override;
    std::unique_ptr<PointerGesture> Rotate(float angle) override;
};
