#pragma once
// The side view of an object's pose: where its transform puts it in the x/y
// plane, how far it is turned about the z axis, and its x/y scale.
//
// The turn is the twist of the world rotation about z, so an object authored
// with a turn about y (a model that faces the camera sideways) still has a
// clean 2D pose; writing a new turn back rotates the whole 3D orientation
// about the world z axis and leaves the rest of it alone.
#include <box2d/b2_math.h>

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"

class Transform;

struct Frame2D {
    Vector2 position;
    float angle = 0;  // radians, counter-clockwise
    Vector2 scale{1, 1};

    static Frame2D Of(const Transform& t);

    // A point given in this frame (scaled, turned, moved) in world units.
    Vector2 ToWorld(Vector2 local) const;
    // The same for every point in place, the turn's sine and cosine taken once.
    void ToWorld(std::vector<Vector2>& points) const;
    b2Transform Rigid() const { return b2Transform(b2Vec2(position.x, position.y), b2Rot(angle)); }
};

// The turn of `q` about the world z axis, in radians (-pi, pi].
float TwistAboutZ(const Quaternion& q);
// `q` turned a further `radians` about the world z axis.
Quaternion TurnAboutZ(const Quaternion& q, float radians);

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
