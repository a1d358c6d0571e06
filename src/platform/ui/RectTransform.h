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
#include <cstdint>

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
    // ContainsWorldPoint, as part of hit test `ask` (one NewAsk() per pointer position
    // tested, during which nothing changes). Once per ask, a rectangle checks whether it
    // and the rectangles it hangs from stand where the last layout pass placed them; if
    // so, it answers from a world-to-local solve kept with those placements and with its
    // Transform's pose version (its ancestors' moves included), which any move renews.
    bool ContainsWorldPoint(Vector3 world, std::uint64_t ask) const;
    static std::uint64_t NewAsk() { return ++asks_; }

    // The parent is a UI rectangle, so the layout places this element.
    bool placedByLayout() const;
    RectTransform* parentRect() const;
    // Writes the layout's position into the Transform (a screen-space canvas also
    // gets the window's centre and its scale), touching it only when it changed.
    void SyncTransform();
    // The canvas's layout pass `pass` reaching this rectangle (parents come first):
    // SyncTransform, but only when something the layout reads changed since the
    // rectangle was last placed (its fields, its parent and the parent's rectangle,
    // the window and canvas scale for a canvas, its own pose or an ancestor's).
    void Place(std::uint64_t pass);
    // Bumped whenever a pass finds a rectangle changed: unchanged means every laid-out
    // rectangle is where and as large as it was (the pointer's hit test reads it).
    static std::uint64_t layoutVersion() { return layoutVersion_; }
    // Something the layout reads, apart from the parent's rectangle, differs from
    // when this rectangle was last placed (false for one never placed: it is under no canvas).
    bool ChangedSincePlaced() const;

    static void Describe(Schema<RectTransform>& s);

private:
    // The rectangle's plane in the world, ready to take a world point to its own space.
    struct Solve {
        Vector3 origin, ex, ey;
        float a = 0, b = 0, c = 0, det = 0;
        bool flat = true;  // scaled to nothing: no point lies in it
        bool ToLocal(Vector3 world, Vector2& local) const;
    };
    Solve MakeSolve() const;
    Canvas* drivingCanvas() const;
    bool SameAsPlaced(const Canvas* driving) const;

    // What the rectangle was last placed from, and the rectangle it got.
    struct Placement {
        std::uint64_t pass = 0;  // 0: never placed
        std::uint64_t serial = 0;  // the layout version its last change was placed at
        Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        const Transform* parent = nullptr;
        Rect parentRect;
        bool driven = false;
        Vector2 screen;
        float scale = 0;
        unsigned long long pose = 0;  // the Transform's pose version once placed
        Rect rect;
    };
    Placement placed_;
    // Within one hit test: whether this rectangle and those it hangs from stand as
    // placed, and the newest of their placements.
    struct ChainState {
        std::uint64_t ask = 0;
        bool asPlaced = false;
        std::uint64_t newest = 0;
    };
    const ChainState& Chain(std::uint64_t ask) const;
    mutable ChainState chain_;
    // The kept solve and rectangle, and the placements and pose they were made at.
    struct PlacedSolve {
        bool made = false;
        std::uint64_t placements = 0;
        unsigned long long pose = 0;
        Solve solve;
        Rect rect;
    };
    mutable PlacedSolve placedSolve_;
    static inline std::uint64_t layoutVersion_ = 0;
    static inline std::uint64_t asks_ = 0;
};
