#pragma once
// What the level camera and the free construction camera share: the
// dolly-zoom formulas, the delete-all operation, the pointer's hits on the
// on-screen controls and on pieces, and taking a picked piece into the
// construction zone.
#include "platform/math/Vector3.h"

class Camera;
class DragableItem;
class GameObject;
class PointerRay;
struct RaycastHit;

class CameraTools {
public:
    // How far the pointer's ray reaches into the scene.
    static constexpr float kPointerRayLength = 10000;
    // The smoothing time of the free camera's pan after the pointer.
    static constexpr float kPanSmoothing = 0.05f;

    // 2 d tan(fov / 2): the height the camera's vertical field of view spans at a distance.
    static float FrustumHeightAtDistance(const Camera& camera, float distance);
    // The vertical field of view (degrees) that spans `height` at `distance`.
    static float FOVForHeightAndDistance(float height, float distance);

    // Hides the delete button, resets every supply slot under the item
    // container and destroys every piece in the construction zone.
    static void DeleteAllItems(GameObject* deleteItem, GameObject* itemContainer, GameObject* zonaConstrucciones);

    // The on-screen control under the pointer: a 3D collider of the UI layers
    // along the ray, else the topmost UI picture under the screen point whose
    // object lies on one of those layers (screen-space controls such as the
    // pedals have no 3D collider). Null when there is none.
    static GameObject* UIUnder(const PointerRay& ray, Vector3 screen, int layerUI);

    // The piece a pick hit along `ray` takes: the hit object must be tagged
    // "DraggableItem" (null otherwise); its piece is on it or its nearest
    // ancestor. Pick targets are wider than thin pieces and may overlap, and
    // overlapping ones meet the ray at one depth: where another piece's own body
    // lies under the pointer, that piece is the one taken.
    static DragableItem* PieceHit(const RaycastHit& hit, const PointerRay& ray);
    // The piece a press along the ray picks: the nearest collider of the
    // layers, when it is a piece's pick collider. Null otherwise.
    static DragableItem* PieceUnder(const PointerRay& ray, int layers);
    // The layers the camera component on `cameraObject` picks pieces from: the
    // level camera's GameManager::layerObjetos, the free construction camera's
    // default ray-cast layers; 0 without either.
    static int PieceLayers(const GameObject& cameraObject);

    // A piece taken from a supply slot joins the construction zone, keeping its
    // place on the screen but moved along the camera's ray to the zone's depth, so
    // the slot sees its holder empty, the level locks it with the rest and it lies
    // on the track.
    static void TakeIntoZone(GameObject* piece, GameObject* zonaConstrucciones);
};
