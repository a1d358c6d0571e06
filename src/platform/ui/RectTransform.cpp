/*
 * Solves UI rectangles from anchors, pivot and size, and carries them into world space by
 * recursing up through the parents until a driving canvas or a non-UI parent ends the chain. A
 * layout pass calls Place on parents before children; it records what each rectangle was solved
 * from and skips those whose inputs are unchanged. Hit tests use the same records: while the whole
 * chain still matches them, a kept world-to-local solve answers, otherwise the layout is solved
 * afresh.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Transform.h"
#include "platform/render/Screen.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Canvas.h"

void RectTransform::Describe(Schema<RectTransform>& s) {
    s.Field("anchorMin", &RectTransform::anchorMin);
    s.Field("anchorMax", &RectTransform::anchorMax);
    s.Field("anchoredPosition", &RectTransform::anchoredPosition);
    s.Field("sizeDelta", &RectTransform::sizeDelta);
    s.Field("pivot", &RectTransform::pivot);
}

// Null for a nested or world-space canvas, whose rectangle is then solved like an ordinary
// element's.
Canvas* RectTransform::drivingCanvas() const {
    Canvas* c = GetComponent<Canvas>();
    return c && c->screenSpace() && c->isRootCanvas() ? c : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::placedByLayout() const { return !drivingCanvas() && parentRect(); }

Rect RectTransform::rect() const {
    if (Canvas* c = drivingCanvas()) {
        const Vector2 size = c->size();
        return {-size.x / 2, -size.y / 2, size.x, size.y};
    }
    Vector2 size = sizeDelta;
    if (placedByLayout()) {
        const Vector2 parent = parentRect()->rect().size();
        // The anchors' span adds a share of the parent: anchors 0 and 1 in a parent 400 wide with
        // sizeDelta -20 give 380, and pivot 0.5 then puts the left edge at -190.
        size.x += (anchorMax.x - anchorMin.x) * parent.x;
        size.y += (anchorMax.y - anchorMin.y) * parent.y;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::localPivotPosition() const {
    if (drivingCanvas()) return Screen::size() / 2;
    if (!placedByLayout()) return transform()->localPosition().xy();
    const Rect parent = parentRect()->rect();
    const Vector2 low{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vector2 high{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // The pivot picks its point between the two anchors. With a parent from -200 to 200, anchors
    // 0.25 and 0.75 lie at -100 and 100; pivot 0.5 gives 0, and anchoredPosition 10 moves it to
    // 10.
    const Vector2 reference{low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
    return reference + anchoredPosition;
}

Matrix4x4 RectTransform::layoutToWorld() const {
    if (Canvas* c = drivingCanvas()) {
        const float s = c->ScaleFactor();
        return Matrix4x4::TRS(Vector3(Screen::size() / 2), Quaternion::identity(), {s, s, 1});
    }
    if (!placedByLayout()) return transform()->localToWorldMatrix();
    const Transform* t = transform();
    const Vector2 p = localPivotPosition();
    // The position comes from the layout, while z, rotation and scale come from the Transform, so
    // the result holds even before SyncTransform has written x and y.
    return parentRect()->layoutToWorld() *
           Matrix4x4::TRS({p.x, p.y, t->localPosition().z}, t->localRotation(), t->localScale());
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4x4 m = layoutToWorld();
    return {m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
            m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
}

RectTransform::Solve RectTransform::MakeSolve() const {
    // Solve origin + ex * lx + ey * ly = world on the rectangle's own plane
    // (least squares, so it also serves a canvas tilted in the world).
    const Matrix4x4 m = layoutToWorld();
    Solve s;
    s.origin = m.MultiplyPoint3x4({0, 0, 0});
    s.ex = m.MultiplyVector({1, 0, 0});
    s.ey = m.MultiplyVector({0, 1, 0});
    // Dot products of the two axes, the coefficients of the least squares equations. The
    // determinant vanishes when an axis has no length or both are parallel. Being compared with a
    // * c, it passes at scale 0.0005, where both are about 6e-14; zero scale fails the strict
    // comparison and is flat.
    s.a = Vector3::Dot(s.ex, s.ex);
    s.b = Vector3::Dot(s.ex, s.ey);
    s.c = Vector3::Dot(s.ey, s.ey);
    s.det = s.a * s.c - s.b * s.b;
    // Degenerate only relative to its own size: a world-space HUD is scaled to a few ten-thousandths.
    s.flat = !(std::fabs(s.det) > 1e-6f * s.a * s.c);
    return s;
}

bool RectTransform::Solve::ToLocal(Vector3 world, Vector2& local) const {
    // Must come before the division by det below.
    if (flat) return false;
    const Vector3 d = world - origin;
    const float px = Vector3::Dot(ex, d), py = Vector3::Dot(ey, d);
    // Cramer's rule on the two equations; any offset off the plane drops out in the dot products.
    local = {(c * px - b * py) / det, (a * py - b * px) / det};
    return true;
}

bool RectTransform::WorldToLocal(Vector3 world, Vector2& local) const { return MakeSolve().ToLocal(world, local); }

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    Vector2 local;
    return WorldToLocal(world, local) && rect().Contains(local);
}

const RectTransform::ChainState& RectTransform::Chain(std::uint64_t ask) const {
    // One answer serves the whole ask, so siblings tested together walk their shared ancestors
    // once. Asks from NewAsk start at 1, so the initial 0 matches none of them.
    if (chain_.ask == ask) return chain_;
    chain_.ask = ask;
    // One never placed hangs under no canvas yet: nothing says its fields stand still.
    const Canvas* driving = drivingCanvas();
    chain_.asPlaced = placed_.pass != 0 && SameAsPlaced(driving);
    chain_.newest = placed_.serial;
    if (const RectTransform* parent = driving ? nullptr : parentRect(); parent && chain_.asPlaced) {
        const ChainState& up = parent->Chain(ask);
        chain_.asPlaced = up.asPlaced;
        // The newest serial in the chain stands for all of it: when an ancestor is placed anew,
        // its higher serial also outdates the solves kept below it.
        chain_.newest = std::max(chain_.newest, up.newest);
    }
    return chain_;
}

bool RectTransform::ContainsWorldPoint(Vector3 world, std::uint64_t ask) const {
    const ChainState& chain = Chain(ask);
    if (!chain.asPlaced) return ContainsWorldPoint(world);
    PlacedSolve& kept = placedSolve_;
    const unsigned long long pose = transform()->poseVersion();
    // The serial catches a resize, which can leave the pose as it was; the pose catches moves of
    // the Transform.
    if (!kept.made || kept.placements != chain.newest || kept.pose != pose) {
        kept.made = true;
        kept.placements = chain.newest;
        kept.pose = pose;
        kept.solve = MakeSolve();
        kept.rect = rect();
    }
    Vector2 local;
    return kept.solve.ToLocal(world, local) && kept.rect.Contains(local);
}

void RectTransform::SyncTransform() {
    Transform* t = transform();
    if (Canvas* c = drivingCanvas()) {
        const float s = c->ScaleFactor();
        const Vector3 centre(Screen::size() / 2);
        if (t->localPosition() != centre) t->SetLocalPosition(centre);
        if (t->localScale() != Vector3{s, s, 1}) t->SetLocalScale({s, s, 1});
        if (t->localRotation() != Quaternion::identity()) t->SetLocalRotation(Quaternion::identity());
        return;
    }
    if (!placedByLayout()) return;
    const Vector2 p = localPivotPosition();
    const Vector3 now = t->localPosition();
    // Only x and y belong to the layout; z is written back as it was.
    if (now.x != p.x || now.y != p.y) t->SetLocalPosition({p.x, p.y, now.z});
}

// Compares the current inputs with the record. The parent's rectangle is left out, so Place
// compares that itself and Chain asks the parent. Without a driving canvas, screen and scale are
// zero on both sides and cannot differ.
bool RectTransform::SameAsPlaced(const Canvas* driving) const {
    const Placement& p = placed_;
    const Transform* t = transform();
    return p.pass != 0 && p.anchorMin == anchorMin && p.anchorMax == anchorMax &&
           p.anchoredPosition == anchoredPosition && p.sizeDelta == sizeDelta && p.pivot == pivot &&
           p.parent == t->parent() && p.driven == (driving != nullptr) &&
           p.screen == (driving ? Screen::size() : Vector2{}) && p.scale == (driving ? driving->ScaleFactor() : 0) &&
           p.pose == t->poseVersion();
}

// A rectangle never placed hangs under no canvas, so nothing it holds is drawn or hit.
bool RectTransform::ChangedSincePlaced() const { return placed_.pass != 0 && !SameAsPlaced(drivingCanvas()); }

void RectTransform::Place(std::uint64_t pass) {
    const Transform* t = transform();
    Canvas* canvas = drivingCanvas();
    RectTransform* parent = canvas ? nullptr : parentRect();
    // A parent placed earlier in this pass has its rectangle at hand; one outside the canvas is asked.
    const Rect parentRect = !parent ? Rect{} : parent->placed_.pass == pass ? parent->placed_.rect : parent->rect();
    Placement& p = placed_;
    const bool same = SameAsPlaced(canvas) && p.parentRect == parentRect;
    // Set after the comparison, which needs the old value to recognise a first placement, but
    // before the early return, so children in this pass can take the stored rectangle even when
    // nothing changed.
    p.pass = pass;
    if (same) return;
    SyncTransform();
    p.anchorMin = anchorMin;
    p.anchorMax = anchorMax;
    p.anchoredPosition = anchoredPosition;
    p.sizeDelta = sizeDelta;
    p.pivot = pivot;
    p.parent = t->parent();
    p.parentRect = parentRect;
    p.driven = canvas != nullptr;
    p.screen = canvas ? Screen::size() : Vector2{};
    p.scale = canvas ? canvas->ScaleFactor() : 0;
    // Read after SyncTransform, whose own write can change the pose; an earlier reading would make
    // the next pass see a change.
    p.pose = t->poseVersion();
    p.rect = rect();
    p.serial = ++layoutVersion_;
}
