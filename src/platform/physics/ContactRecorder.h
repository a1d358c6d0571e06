#pragma once
// Collects the contacts that begin during a Box2D step, for dispatch after it.
// A collider is often several Box2D fixtures (a chain of edges, a concave
// outline split into convex parts), so contacts are counted per pair of
// colliders: a pair "begins" when its first fixture contact starts touching
// and ends when its last one stops.
#include <box2d/b2_world_callbacks.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/physics/Collision2D.h"

class Collider2D;

class ContactRecorder final : public b2ContactListener {
public:
    struct Begin {
        Ref<Collider2D> a, b;
        bool trigger = false;
        std::vector<ContactPoint2D> points;  // normals from a towards b
        Vector2 velocityA, velocityB;
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // The pairs that began since the last call, in the order they began.
    std::vector<Begin> TakeBegins();
    int touchingPairs() const { return static_cast<int>(touching_.size()); }

private:
    using Pair = std::pair<const Collider2D*, const Collider2D*>;
    static Pair Key(const b2Contact* contact);

    std::map<Pair, int> touching_;
    std::vector<Begin> begins_;
};
