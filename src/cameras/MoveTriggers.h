#pragma once
// The move-trigger flags both cameras carry for their direction buttons. Each
// button sets its own direction, clears the other three and the follow
// target; the stop button clears all four. Nothing in the game reads them.
#include "platform/object/Ref.h"

class Transform;

struct MoveTriggers {
    enum Direction { Up, Down, Left, Right };

    bool moveUp = false;
    bool moveDown = false;
    bool moveLeft = false;
    bool moveRight = false;
    Ref<Transform> draggableSmoothFollowTarget;

    void Set(Direction d) {
        moveUp = d == Up;
        moveDown = d == Down;
        moveLeft = d == Left;
        moveRight = d == Right;
        draggableSmoothFollowTarget = nullptr;
    }
    void Stop() { moveUp = moveDown = moveLeft = moveRight = false; }
};
