#pragma once
// A tap on a UI element named by its object path ("HUD/PauseButton": a root
// object's name, then its children's). The pointer goes down on a point of
// the element that no other element covers, and up there on the next frame,
// so the press takes the UI's own pointer path.
#include <string>

#include "platform/run/PointerGesture.h"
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
    // Where the point at `uv` of the element's rectangle (0..1 from its
    // bottom-left corner) shows on the screen; false when the element is on no
    // canvas or that point is off the screen.
    static bool ScreenPointOf(const GameObject& element, Vector2 uv, Vector2& screen);

private:
    Vector2 point_;
};
