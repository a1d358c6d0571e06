#pragma once
// What a press handler learns about the pointer (mouse and touch are one pointer).
#include "platform/object/Ref.h"
#include "platform/math/Vector2.h"

class GameObject;

struct PointerEventData {
    Vector2 position;       // pixels, origin bottom-left
    Vector2 pressPosition;  // where the current press went down
    Vector2 delta;          // movement since the last frame
    int button = 0;
    Ref<GameObject> pointerCurrentRaycast;  // the topmost UI element under the pointer
    Ref<GameObject> pointerPress;           // the element that took the press
    bool eligibleForClick = false;
};
