/*
 * Turns the Box2D world into a flat list of coloured world-space segments and can rasterise that
 * list into a PNG. Screenshot chooses a view with WorldArea, RenderToPng fetches the segments from
 * Lines, and Lines runs DrawWorld on a temporary drawer that writes into the list being returned.
 * Shapes, joints and contacts all end up in Add. Lines and WorldArea check Peek first, so drawing
 * never brings a physics world into being.
 */
#include "platform/physics/PhysicsDebugDraw.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/host/AppOptions.h"
#include "platform/physics/DebugCanvas.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace {
constexpr int kCircleSegments = 20;
constexpr float kMovingMargin = 6;  // metres of surroundings around the moving bodies

Color FromB2(const b2Color& c) { return {c.r, c.g, c.b, c.a}; }
b2Color ToB2Color(Color c) { return {c.r, c.g, c.b, c.a}; }

// The first match wins, so a trigger keeps its colour whatever its body's type or state, and a
// disabled static body shows kDisabled rather than kStatic. Only enabled dynamic bodies get as far
// as the awake test.
Color ColourOf(const b2Fixture& f) {
    const b2Body& b = *f.GetBody();
    if (f.IsSensor()) return PhysicsDebugDraw::kTrigger;
    if (!b.IsEnabled()) return PhysicsDebugDraw::kDisabled;
    if (b.GetType() == b2_staticBody) return PhysicsDebugDraw::kStatic;
    if (b.GetType() == b2_kinematicBody) return PhysicsDebugDraw::kKinematic;
    return b.IsAwake() ? PhysicsDebugDraw::kAwake : PhysicsDebugDraw::kAsleep;
}
}  // namespace

bool PhysicsDebugDraw::WriteScreenshot(const AppOptions& o, const std::string& file) {
    return o.debugDraw && Screenshot(file, 1280, 720);
}

void PhysicsDebugDraw::Add(b2Vec2 a, b2Vec2 b, Color c) { out_.push_back({{a.x, a.y}, {b.x, b.y}, c}); }

// Two diagonals reaching size along both axes: at (1, 1) with size 0.08 the first runs from (0.92,
// 0.92) to (1.08, 1.08).
void PhysicsDebugDraw::Cross(b2Vec2 p, float size, Color c) {
    Add(p - b2Vec2(size, size), p + b2Vec2(size, size), c);
    Add(p - b2Vec2(size, -size), p + b2Vec2(size, -size), c);
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* v, int32 count, const b2Color& color) {
    // The modulo closes the outline: four corners give 0-1, 1-2, 2-3 and 3-0.
    for (int32 i = 0; i < count; ++i) Add(v[i], v[(i + 1) % count], FromB2(color));
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& color) {
    DrawPolygon(v, count, color);
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    b2Vec2 prev = center + b2Vec2(radius, 0);
    for (int i = 1; i <= kCircleSegments; ++i) {
        // Steps of 18 degrees; the last, i = 20, comes back to the starting point and closes the
        // ring.
        const float a = 2.f * b2_pi * static_cast<float>(i) / kCircleSegments;
        const b2Vec2 next = center + radius * b2Vec2(std::cos(a), std::sin(a));
        Add(prev, next, FromB2(color));
        prev = next;
    }
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    DrawCircle(center, radius, color);
    Add(center, center + radius * axis, FromB2(color));  // shows the turn of a wheel
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    Add(p1, p2, FromB2(color));
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf) {
    Add(xf.p, xf.p + 0.4f * xf.q.GetXAxis(), {1, 0, 0});
    Add(xf.p, xf.p + 0.4f * xf.q.GetYAxis(), {0, 1, 0});
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    Cross(p, 0.02f * size, FromB2(color));
}

void PhysicsDebugDraw::DrawWorld() {
    b2World& world = PhysicsWorld2D::Get().world();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        const b2Transform& xf = b->GetTransform();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const b2Color c = ToB2Color(ColourOf(*f));
            const b2Shape* shape = f->GetShape();
            if (shape->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
                // b2Mul takes body-local points to world space. It only turns and shifts, so the
                // radius needs no scaling.
                DrawSolidCircle(b2Mul(xf, circle->m_p), circle->m_radius, xf.q.GetXAxis(), c);
            } else if (shape->GetType() == b2Shape::e_polygon) {
                const auto* poly = static_cast<const b2PolygonShape*>(shape);
                b2Vec2 v[b2_maxPolygonVertices];
                for (int32 i = 0; i < poly->m_count; ++i) v[i] = b2Mul(xf, poly->m_vertices[i]);
                DrawPolygon(v, poly->m_count, c);
            } else {
                for (int32 i = 0; i < shape->GetChildCount(); ++i) {
                    b2EdgeShape edge;
                    if (shape->GetType() == b2Shape::e_chain) {
                        static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, i);
                    } else {
                        edge = *static_cast<const b2EdgeShape*>(shape);
                    }
                    DrawSegment(b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2), c);
                }
            }
        }
    }
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) j->Draw(this);
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so pairs that don't touch
        // yet are left out.
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        for (int32 i = 0; i < c->GetManifold()->pointCount; ++i) Cross(wm.points[i], 0.08f, kContact);
    }
}

std::vector<DebugLine> PhysicsDebugDraw::Lines() {
    std::vector<DebugLine> out;
    // DrawWorld uses Get, which would make a world, so this check has to come first.
    if (!PhysicsWorld2D::Peek()) return out;
    PhysicsDebugDraw drawer(out);
    drawer.DrawWorld();
    return out;
}

// Merges the bounding boxes of each shape's children. When nothing qualifies, min and max keep the
// caller's values, which Screenshot relies on for its default view. With movingOnly, kinematic and
// sleeping bodies still count.
bool PhysicsDebugDraw::WorldArea(Vector2& min, Vector2& max, bool movingOnly) {
    PhysicsWorld2D* world = PhysicsWorld2D::Peek();
    if (!world) return false;
    bool any = false;
    for (b2Body* b = world->world().GetBodyList(); b; b = b->GetNext()) {
        if (movingOnly && (b->GetType() == b2_staticBody || !b->IsEnabled())) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, b->GetTransform(), i);
                // The first box replaces the incoming values instead of joining them; otherwise
                // the caller's defaults would widen the area.
                min = any ? Vector2{std::min(min.x, box.lowerBound.x), std::min(min.y, box.lowerBound.y)}
                          : Vector2{box.lowerBound.x, box.lowerBound.y};
                max = any ? Vector2{std::max(max.x, box.upperBound.x), std::max(max.y, box.upperBound.y)}
                          : Vector2{box.upperBound.x, box.upperBound.y};
                any = true;
            }
        }
    }
    return any;
}

bool PhysicsDebugDraw::RenderToPng(const std::string& file, int width, int height, Vector2 viewMin, Vector2 viewMax) {
    DebugCanvas canvas(width, height, kBackground);
    // The floor of 1e-6 keeps an empty view from dividing by zero. The axes scale separately, so
    // the picture is undistorted only if the view has the canvas's proportions.
    const float sx = canvas.width() / std::max(viewMax.x - viewMin.x, 1e-6f);
    const float sy = canvas.height() / std::max(viewMax.y - viewMin.y, 1e-6f);
    for (const DebugLine& l : Lines()) {
        // Canvas y counts downwards from viewMax.y: 720 rows over y from -6 to 6 scale by 60,
        // putting y = 6 at row 0 and y = 0 at row 360.
        canvas.Line((l.a.x - viewMin.x) * sx, (viewMax.y - l.a.y) * sy, (l.b.x - viewMin.x) * sx,
                    (viewMax.y - l.b.y) * sy, l.color);
    }
    return canvas.SavePng(file);
}

bool PhysicsDebugDraw::Screenshot(const std::string& file, int width, int height) {
    // Around what moves, with room to see where it goes; else the whole world.
    Vector2 lo{-10, -6}, hi{10, 6};
    const bool moving = WorldArea(lo, hi, true);
    if (!moving) WorldArea(lo, hi, false);
    const Vector2 margin = moving ? Vector2{kMovingMargin, kMovingMargin} : (hi - lo) * 0.025f;
    lo -= margin;
    hi += margin;
    // Keep the picture's proportions: widen the shorter side around the centre.
    const Vector2 centre = (lo + hi) * 0.5f;
    float w = std::max(hi.x - lo.x, 1.f), h = std::max(hi.y - lo.y, 1.f);
    const float aspect = static_cast<float>(std::max(width, 1)) / std::max(height, 1);
    // The view only ever grows, so nothing framed is cut off. A 2 x 1 moving area becomes 14 x 13
    // with its margins; at 1280 x 720 the aspect is 1.78, so the height stays and the width grows
    // to about 23.1.
    if (w / h > aspect) {
        h = w / aspect;
    } else {
        w = h * aspect;
    }
    return RenderToPng(file, width, height, centre - Vector2{w, h} * 0.5f, centre + Vector2{w, h} * 0.5f);
}
