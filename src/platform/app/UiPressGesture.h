#pragma once
// A tap on a UI element named by its object path ("HUD/PauseButton": a root
// object's name, then its children's). The pointer goes down on a point of
// the element that no other element covers, and up there on the next frame,
// so the press takes the UI's own pointer path.
#include <string>

#include "platform/app/PointerGesture.h"
#include "platform/math/Vector2.h"

class GameObject;

class UiPressGesture : public PointerGesture {
public:
    // Throws GestureError when the path names no active object, or no point of it can be pressed.
    explicit UiPressGesture(const std::string& path);
    bool Step(int step) override;

    Vector2 point() const { return point_; }
    // The active object at `path` in any loaded scene, or null.
    static GameObject* FindByPath(const std::string& path);

private:
    Vector2 point_;
};
