#pragma once
// A pointer movement spread over frames, fed into the input layer as a person
// would make it: a tap on a UI element, a piece dragged to a place. The replay
// player calls Step before each frame until it returns false; while a gesture
// runs it owns the pointer.
class PointerGesture {
public:
    virtual ~PointerGesture() = default;
    // Feeds the input for frame `step` of the gesture (0 first). False once the
    // gesture is over; nothing was fed then. Throws GestureError when what it
    // works on has gone.
    virtual bool Step(int step) = 0;
};
