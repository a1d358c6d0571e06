#pragma once
// The layout rectangle of a UI element, beside its Transform.
//
// The rectangle hangs from the parent's: the anchors are fractions of the
// parent's rectangle (equal anchors pin a point, apart they stretch), the pivot
// is the fraction of this rectangle that sits on the anchor point, moved by
// anchoredPosition, and sizeDelta is what the size adds to the anchors' span.
//
// Inside a UI parent the rectangle is the truth for position: the layout writes
// the Transform's local x/y from it (z stays). Rotation and scale stay the
// Transform's. An element whose parent is no UI rectangle (a world-space canvas,
// a label in the world) keeps its Transform's position and uses sizeDelta as
// its size. A screen-space canvas drives its own rectangle from the window.
#include <array>

#include "platform/object/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Rect.h"

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // This rectangle in its own space: the origin is the pivot.
    Rect rect() const;
    // Where the pivot sits in the parent's space (the Transform's local x/y).
    Vector2 localPivotPosition() const;
    // Own space to world space, from the layout (not from a possibly stale Transform).
    Matrix4x4 layoutToWorld() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // A world point (screen pixels on a screen-space canvas) in this rectangle's own
    // space, projected onto its plane; false for a rectangle scaled to nothing.
    bool WorldToLocal(Vector3 world, Vector2& local) const;
    bool ContainsWorldPoint(Vector3 world) const;

    // The parent is a UI rectangle, so the layout places this element.
    bool placedByLayout() const;
    RectTransform* parentRect() const;
    // Writes the layout's position into the Transform (a screen-space canvas also
    // gets the window's centre and its scale), touching it only when it changed.
    void SyncTransform();

    static void Describe(Schema<RectTransform>& s);

private:
    Canvas* drivingCanvas() const;
};
