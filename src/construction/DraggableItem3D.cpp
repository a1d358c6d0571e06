/*
 * Turns pointer input into motion of a 3D physics body in two stages. The per-frame update decides
 * whether a press belongs to this object and keeps `Drag` in step with it; the physics step reads
 * that flag and moves the body. `inGame` gates only the writing of `Drag`, not the motion itself.
 */
#include "construction/DraggableItem3D.h"

#include <string>

#include "platform/object/Transform.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/schema/Schema.h"

void DraggableItem3D::Describe(Schema<DraggableItem3D>& s) {
    s.Field("inGame", &DraggableItem3D::inGame);
    s.Field("inGameParent", &DraggableItem3D::inGameParent);
    s.Field("inGameSize", &DraggableItem3D::inGameSize);
    s.Field("levelStartingPosition", &DraggableItem3D::levelStartingPosition);
    s.Field("lastHitPostition", &DraggableItem3D::lastHitPostition);
    s.Field("positionToAppear", &DraggableItem3D::positionToAppear);
    s.Field("rotationEulerAngles", &DraggableItem3D::rotationEulerAngles);
    s.Field("Drag", &DraggableItem3D::Drag);
    s.Field("firstClick", &DraggableItem3D::firstClick);
    s.Field("positionate", &DraggableItem3D::positionate);
    s.Field("layerPositionantePlane", &DraggableItem3D::layerPositionantePlane);
    s.Field("reset", &DraggableItem3D::reset);
    s.Operation("ResetPositionAndRotation", &DraggableItem3D::ResetPositionAndRotation);
    s.Operation("EnablePlay", &DraggableItem3D::EnablePlay);
}

void DraggableItem3D::Start() {
    inGameParent = GameObject::FindWithTag("ZonaConst");
    positionToAppear = GameObject::FindWithTag("DollyTarget");
    _rb = GetComponent<Rigidbody>();
    _col = GetComponent<Collider>();
    // Incremented before use, so suffixes start at 1: the first object to start, if named "Box",
    // becomes "Box1".
    id += 1;
    gameObject()->name += std::to_string(id);
}

bool DraggableItem3D::PointerOnMe() const {
    const Camera* camera = Camera::main();
    if (!camera || !_col) return false;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return false;
    // Only the hit the ray reports is compared, so another collider in front of this one blocks
    // the press.
    return hit.collider == _col.get();
}

void DraggableItem3D::Update() {
    if (Input::GetMouseButtonDown(0)) {
        // The ray is tested only here; afterwards the latched result counts, so a pointer that
        // outruns the body does not drop it.
        pressed_ = PointerOnMe();
        return;
    }
    if (!pressed_) return;
    if (Input::GetMouseButton(0)) {
        OnMouseDrag();
    } else {
        pressed_ = false;
        OnMouseUp();
    }
}

void DraggableItem3D::OnMouseDrag() {
    if (!inGame) Drag = true;
}

void DraggableItem3D::OnMouseUp() {
    if (!inGame) Drag = false;
}

void DraggableItem3D::FixedUpdate() {
    if (!Drag || !_rb) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 screen = Input::mousePosition();
    // Depth is a difference along world z, which equals view distance when the camera looks along
    // +z: camera at -10 and object at 2 give 12.
    const float depth = transform()->position().z - camera->transform()->position().z;
    _rb->MovePosition(camera->ScreenToWorldPoint({screen.x, screen.y, depth}));
}

void DraggableItem3D::EnablePlay() { inGame = true; }

void DraggableItem3D::ResetPositionAndRotation() {
    inGame = false;
    reset = true;
}
