/*
 * Finds an outline and a filter to receive the result, has Extruder build the slab, and stores it
 * as the filter's shared mesh. Both lookups come before the build, and each failure is logged and
 * returns null.
 */
#include "meshtools/ExtrudeSprite.h"

#include "meshtools/Extruder.h"
#include "platform/core/Log.h"
#include "platform/schema/Schema.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/MeshFilter.h"

void ExtrudeSprite::Describe(Schema<ExtrudeSprite>& s) {
    s.Field("extrudeColor", &ExtrudeSprite::extrudeColor);
    s.Field("frontDistance", &ExtrudeSprite::frontDistance);
    s.Field("backDistance", &ExtrudeSprite::backDistance);
    s.Field("meshnMame", &ExtrudeSprite::meshnMame);
    s.Operation("Extrude", &ExtrudeSprite::ExtrudeOperation);
}

std::shared_ptr<Mesh> ExtrudeSprite::Extrude() {
    // The outline may come from an ancestor, whereas the MeshFilter below must sit on this very
    // object.
    const auto* collider = gameObject()->GetComponentInParent<PolygonCollider2D>();
    if (!collider) {
        Log::Error("Error : No polygon collider in prarent");
        return nullptr;
    }
    // Checked before building so a failed call leaves everything as it was.
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) {
        Log::Error(gameObject()->name + " has no MeshFilter to take the extruded mesh");
        return nullptr;
    }
    // Only the collider's first path is extruded; further paths add nothing to the slab.
    const std::vector<Vector2> outline = collider->GetPath(0);
    // With the default depths the slab runs from z = -0.249 to 0.249, so it is 0.498 thick.
    filter->sharedMesh = Extruder::GetExtrudedMeshFromPoints(outline, frontDistance, backDistance);
    return filter->sharedMesh;
}
