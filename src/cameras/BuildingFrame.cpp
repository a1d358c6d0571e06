#include "cameras/BuildingFrame.h"

#include <algorithm>

#include "construction/DragableItem.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

float BuildingFrame::ShortestPiece(const GameObject* zone) {
    if (!zone) return 0;
    float shortest = 0;
    for (const DragableItem* piece : zone->GetComponentsInChildren<DragableItem>(true)) {
        const Collider2D* body = piece->GetComponent<Collider2D>();
        if (!body) continue;
        const Vector3 size = body->bounds().size();
        const float length = std::max(size.x, size.y);
        if (length > 0 && (shortest == 0 || length < shortest)) shortest = length;
    }
    return shortest;
}

float BuildingFrame::Nearness(float piece, float sceneDistance, const Camera& camera) {
    if (piece <= 0 || sceneDistance <= 0) return kFarthest;
    // A piece `piece` long at distance d spans piece * H / (2 d tan) pixels of a
    // screen H tall; a finger is kFingerPixels * H / kDesignHeight of it (FingerAt,
    // solved for the distance).
    const float fingerDistance = piece * kDesignHeight / (2 * kFingerPixels * camera.TanHalfFov());
    return std::clamp(fingerDistance / sceneDistance, kNearest, kFarthest);
}

float BuildingFrame::FingerAt(float distance, const Camera& camera) {
    return distance * (2 * kFingerPixels * camera.TanHalfFov()) / kDesignHeight;
}

float BuildingFrame::WidthAt(float distance, const Camera& camera) {
    return 2 * distance * camera.TanHalfFov() * camera.aspect();
}
