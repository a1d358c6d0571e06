/*
 * Helpers that hold no state of their own: each call works from its arguments and the current
 * scene. Picking goes from a layer mask to a 3D ray cast, then from the collider hit to a piece,
 * with the pieces' 2D bodies deciding between overlapping pick boxes. PieceLayers supplies the
 * mask PieceUnder casts with, and a mask of 0 means nothing can be picked. Once a piece is taken,
 * TakeIntoZone changes its parent and then its depth.
 */
#include "cameras/CameraTools.h"

#include <cmath>
#include <vector>

#include "cameras/CameraController.h"
#include "cameras/CameraControllerTrack.h"
#include "construction/DragableItem.h"
#include "construction/ItemRecharger.h"
#include "construction/PointerRay.h"
#include "level/GameManager.h"
#include "platform/object/GameObject.h"
#include "platform/math/Ray.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

// The mask holds one bit per layer, so layer 5 matches a mask containing 32. Ancestors count too:
// a picture on another layer still passes when its parent control is on the mask.
bool OnLayers(const GameObject* obj, int mask) {
    for (; obj; obj = obj->parentObject()) {
        if (mask & (1 << obj->layer)) return true;
    }
    return false;
}
// Whether the piece's own 2D body lies where the ray crosses the piece's plane.
bool BodyUnder(const DragableItem& piece, const PointerRay& pointer) {
    const Collider2D* body = piece.GetComponent<Collider2D>();
    const Ray ray = pointer.ray();
    // A ray parallel to the piece's plane never crosses it, and the division below needs a nonzero
    // z.
    if (!body || ray.direction.z == 0) return false;
    const float z = piece.transform()->position().z;
    // From z -20 with direction z 0.8, a piece at z 0 is reached at parameter 20 / 0.8 = 25.
    const Vector3 at = ray.GetPoint((z - ray.origin.z) / ray.direction.z);
    return body->OverlapPoint({at.x, at.y});
}
}  // namespace

float CameraTools::FrustumHeightAtDistance(const Camera& camera, float distance) {
    return 2.f * distance * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
}

float CameraTools::FOVForHeightAndDistance(float height, float distance) {
    return 2.f * std::atan(height * 0.5f / distance) * kRad2Deg;
}

void CameraTools::DeleteAllItems(GameObject* deleteItem, GameObject* itemContainer, GameObject* zonaConstrucciones) {
    if (deleteItem) deleteItem->SetActive(false);
    if (itemContainer) {
        for (Transform* slot : itemContainer->transform()->children()) {
            if (auto* recharger = slot->GetComponent<ItemRecharger>()) recharger->ResetItem();
        }
    }
    if (zonaConstrucciones) {
        for (Transform* piece : zonaConstrucciones->transform()->children()) Object::Destroy(piece->gameObject());
    }
}

GameObject* CameraTools::UIUnder(const PointerRay& ray, Vector3 screen, int layerUI) {
    RaycastHit hit;
    if (ray.Cast(layerUI, hit, kPointerRayLength)) return hit.collider->gameObject();
    // Reached only when no 3D control was hit. The picture itself is returned, even if an ancestor
    // supplied the layer.
    for (Graphic* g : EventSystem::RaycastAll(screen.xy())) {
        if (OnLayers(g->gameObject(), layerUI)) return g->gameObject();
    }
    return nullptr;
}

DragableItem* CameraTools::PieceHit(const RaycastHit& hit, const PointerRay& ray) {
    GameObject* obj = hit.collider->gameObject();
    if (!obj->CompareTag("DraggableItem")) return nullptr;
    DragableItem* piece = obj->GetComponentInParent<DragableItem>();
    // A press on the hit piece's own body settles it, so the search through all pieces runs only
    // for presses on the margin of a box.
    if (!piece || BodyUnder(*piece, ray)) return piece;
    for (DragableItem* other : GameObject::FindObjectsOfType<DragableItem>()) {
        if (other != piece && BodyUnder(*other, ray)) return other;
    }
    return piece;
}

DragableItem* CameraTools::PieceUnder(const PointerRay& ray, int layers) {
    RaycastHit hit;
    if (!layers || !ray.Cast(layers, hit, kPointerRayLength)) return nullptr;
    return PieceHit(hit, ray);
}

int CameraTools::PieceLayers(const GameObject& cameraObject) {
    if (cameraObject.GetComponent<CameraControllerTrack>()) {
        const GameManager* level = GameManager::Instance.get();
        return level ? level->layerObjetos : 0;
    }
    if (cameraObject.GetComponent<CameraController>()) return Physics::DefaultRaycastLayers;
    return 0;
}

void CameraTools::TakeIntoZone(GameObject* piece, GameObject* zonaConstrucciones) {
    if (!piece || !zonaConstrucciones) return;
    Transform* zone = zonaConstrucciones->transform();
    Transform* t = piece->transform();
    // A piece already in the zone keeps its depth and place, so a repeated call changes nothing.
    if (t->parent() == zone) return;
    t->SetParent(zone, true);
    // A slot rides with the camera, at whatever depth the view has come to; on the
    // track the piece lies in the zone's plane with the others, drawn and picked there.
    // It moves along the camera's ray, so it stays where the finger took it.
    const float depth = zone->position().z;
    Vector3 p = t->position();
    if (p.z == depth) return;
    if (const Camera* camera = PointerRay::MainCamera()) {
        // With the camera at z -20 looking along z, a piece at z -10 and 2 units off the axis
        // lands 4 units off it at z 0.
        const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(p));
        if (std::fabs(ray.direction.z) > 1e-6f) p = ray.GetPoint((depth - ray.origin.z) / ray.direction.z);
    }
    // Also covers a missing camera or a nearly parallel ray, where only z changes.
    p.z = depth;
    t->SetPosition(p);
}
