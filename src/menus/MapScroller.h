#pragma once
// Moves the farm map by hand: a drag that starts on the map itself, the
// arrow keys and the mouse wheel. Any of them stops the menu's own pan, as a
// press on the map does. The map always covers the screen, whatever its shape:
// where it opens, where the menu's pan takes it and where a hand moves it are
// all kept within the same bounds, checked again after every frame's moves (a
// window made wider or narrower included).
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Graphic;
class RectTransform;

class MapScroller : public Component {
public:
    float keySpeed = 900;   // layout units per second while an arrow key is held
    float wheelStep = 90;   // layout units per wheel notch

    // Moves the map by `delta` layout units, kept within the screen.
    void Move(Vector2 delta);
    bool dragging() const { return dragging_; }
    // `position` (the map's anchored position) moved the least to keep the map over the
    // whole screen.
    Vector2 Clamp(Vector2 position) const;

    void Update() override;
    void LateUpdate() override;
    static void Describe(Schema<MapScroller>& s);

private:
    void StopAutoPan();

    bool dragging_ = false;
    Vector2 lastPointer_;
};
