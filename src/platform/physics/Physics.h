#pragma once
// 3D ray casts against the 3D colliders (Collider, BoxCollider). Layer masks
// select by the collider object's layer; triggers answer unless
// queriesHitTriggers is turned off.
#include <limits>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static inline bool queriesHitTriggers = true;

    // The nearest collider the ray enters within maxDistance; false (and `hit` untouched) for none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
};
