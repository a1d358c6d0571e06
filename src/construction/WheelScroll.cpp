#include "construction/WheelScroll.h"

#include <cmath>

#include "cameras/CameraTools.h"
#include "construction/DragableItem.h"
#include "construction/MoveHistory.h"
#include "construction/PointerRay.h"
#include "level/GameManager.h"
#include "platform/core/Assert.h"
#include "platform/core/Input.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

void WheelScroll::Describe(Schema<WheelScroll>& s) {
    s.Field("Wheel", &WheelScroll::Wheel);
    s.Field("isRotating", &WheelScroll::isRotating);
    s.Field("isTopTouched", &WheelScroll::isTopTouched);
    s.Field("dir", &WheelScroll::dir);
    s.Field("angle", &WheelScroll::angle);
    s.Operation("BeginDrag", &WheelScroll::BeginDrag);
    s.Operation("EndDrag", &WheelScroll::EndDrag);
}

void WheelScroll::Validate() const {
    if (!Wheel) throw FieldError("field 'Wheel': the rotation wheel needs its picture");
}

// The wheel lingers beside the last piece touched, over whatever lies there; a press on
// it where a piece lies under it is a press on that piece, which the camera picks up.
bool WheelScroll::PressReachesAPiece() {
    const Camera* camera = PointerRay::MainCamera();
    if (!camera) return false;
    const int layers = CameraTools::PieceLayers(*camera->gameObject());
    return CameraTools::PieceUnder(PointerRay::Through(*camera, Input::mousePosition()), layers) != nullptr;
}

void WheelScroll::BeginDrag(bool isTop) {
    if (PressReachesAPiece()) return;
    isRotating = true;
    isTopTouched = isTop;
    GameManager* level = GameManager::Instance.get();
    HAYRIDE_ASSERT(level);  // the wheel is part of a level's building HUD
    if (!level->lastTouchedObject) return;
    DragableItem* piece = level->lastTouchedObject->GetComponent<DragableItem>();
    MoveHistory* history = MoveHistory::Instance.get();
    if (piece && history) history->Record(*piece);
}

void WheelScroll::EndDrag() {
    // The release of a press that went through to a piece ends no turn.
    if (!isRotating) return;
    isRotating = false;
    HAYRIDE_ASSERT(GameManager::Instance);
    GameManager::Instance->EndRotating();
}

void WheelScroll::OnDisable() {
    if (isRotating) EndDrag();
}

Vector2 WheelScroll::CentreOnScreen() const {
    const Transform* t = Wheel->transform();
    const Canvas* canvas = Canvas::RootOf(Wheel->gameObject());
    // A screen-space canvas lays its elements out in pixels already.
    if (canvas && canvas->screenSpace()) return t->position().xy();
    const Camera* camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(t->position()).xy() : Vector2{};
}

void WheelScroll::Update() {
    if (!isRotating) return;
    const Vector2 centre = CentreOnScreen();
    const Vector3 pointer = Input::mousePosition();
    dir = {pointer.x - centre.x, pointer.y - centre.y};
    if (isTopTouched) dir = {-dir.x, -dir.y};
    angle = std::atan2(dir.x, dir.y) * -57.29578f;
    Wheel->transform()->SetLocalEulerAngles({0, 0, angle});
    HAYRIDE_ASSERT(GameManager::Instance);
    GameManager::Instance->Rotating(angle);
}
