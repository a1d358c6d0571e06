/*
 * Switches the level between building and driving views and handles the pointer while building.
 * Each Update first returns fallen pieces to the supply and points the driving view at the current
 * vehicle, then, outside driving, passes the pointer to HandlePointer, which picks up a piece,
 * pans the free view or lets a piece go. View changes are requested through flags that Update
 * carries out at its end, so a request may wait a frame. touchedObject is the piece under the
 * pointer now, while lastTouchedObject outlives the release so that the delete button knows what
 * to remove. StartDZ must run before the zoom or the return to driving, since it records the
 * height and depth they use.
 */
#include "cameras/CameraController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cameras/CameraTools.h"
#include "cameras/VectorSmoothDamp.h"
#include "construction/DragableItem.h"
#include "construction/ItemRecharger.h"
#include "construction/PointerRay.h"
#include "level/GameManager.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/schema/Schema.h"
#include "vehicle/CarController.h"
#include "vehicle/CarInput.h"

namespace {
// The delete button's width in the world (its rectangle in the sandbox).
constexpr float kDeleteButtonSize = 2.4f;
}  // namespace

// The strings are the names the schema knows these members by, so respelling one, odd as some are,
// breaks whatever refers to it by name. Working state such as bDragging and oldPos is registered
// next to the settings.
void CameraController::Describe(Schema<CameraController>& s) {
    s.Field("targetObject", &CameraController::targetObject);
    s.Field("targetCamera", &CameraController::targetCamera);
    s.Field("initHeightAtDist", &CameraController::initHeightAtDist);
    s.Field("dzEnabled", &CameraController::dzEnabled);
    s.Field("minPos", &CameraController::minPos);
    s.Field("maxPos", &CameraController::maxPos);
    s.Field("tranistionTo2D", &CameraController::tranistionTo2D);
    s.Field("tranistionTo3D", &CameraController::tranistionTo3D);
    s.Field("constructionModeHUD", &CameraController::constructionModeHUD);
    s.Field("playMode", &CameraController::playMode);
    s.Field("itemContainer", &CameraController::itemContainer);
    s.Field("deleteItem", &CameraController::deleteItem);
    s.Field("soloUnaPos", &CameraController::soloUnaPos);
    s.Field("touchedObject", &CameraController::touchedObject);
    s.Field("lastTouchedObject", &CameraController::lastTouchedObject);
    s.Field("zonaConstrucciones", &CameraController::zonaConstrucciones);
    s.Field("bDragging", &CameraController::bDragging);
    s.Field("oldPos", &CameraController::oldPos);
    s.Field("panOrigin", &CameraController::panOrigin);
    s.Field("panSpeed", &CameraController::panSpeed);
    s.Field("_vmGame", &CameraController::_vmGame);
    s.Field("_vmFree", &CameraController::_vmFree);
    s.Field("smoothSpeedRay", &CameraController::smoothSpeedRay);
    s.Field("cameraOffsetLimitX", &CameraController::cameraOffsetLimitX);
    s.Field("maxY", &CameraController::maxY);
    s.Field("minY", &CameraController::minY);
    s.Field("lastMousePos", &CameraController::lastMousePos);
    s.Field("inGame", &CameraController::inGame);
    s.Field("fallOutY", &CameraController::fallOutY);
    s.Operation("StartDZ", &CameraController::StartDZ);
    s.Operation("StopDZ", &CameraController::StopDZ);
    s.Operation("ChangeTo2D", &CameraController::ChangeTo2D);
    s.Operation("ChangeTo3D", &CameraController::ChangeTo3D);
    s.Operation("MoveCameraTriggerUPClick", &CameraController::MoveCameraTriggerUPClick);
    s.Operation("MoveCameraTriggerDOWNClick", &CameraController::MoveCameraTriggerDOWNClick);
    s.Operation("MoveCameraTriggerLEFTClick", &CameraController::MoveCameraTriggerLEFTClick);
    s.Operation("MoveCameraTriggerRIGHTXlick", &CameraController::MoveCameraTriggerRIGHTXlick);
    s.Operation("StopMovingTrigger", &CameraController::StopMovingTrigger);
    s.Operation("DeleteAllItems", &CameraController::DeleteAllItems);
    s.Operation("DeleteLastItem", &CameraController::DeleteLastItem);
}

// ---------------------------------------------------------------- operations

float CameraController::FrustumHeightAtDistance(float distance) const {
    return CameraTools::FrustumHeightAtDistance(*targetCamera, distance);
}

float CameraController::FOVForHeightAndDistance(float height, float distance) const {
    return CameraTools::FOVForHeightAndDistance(height, distance);
}

// Measured from this object, not from targetCamera, and needs targetObject to be set.
float CameraController::Distance() const {
    return Vector3::Distance(transform()->position(), targetObject->transform()->position());
}

// Records the depth that the driving view returns to, replacing any minPos loaded before, and the
// height visible at the target now. Update then holds that height by changing the field of view as
// the distance changes, unless soloUnaPos turns this off.
void CameraController::StartDZ() {
    minPos = targetCamera->transform()->position().z;
    initHeightAtDist = FrustumHeightAtDistance(Distance());
    dzEnabled = !soloUnaPos;
}

// Takes effect in two steps: inGame decides from the next Update which view is live and whether
// the pointer is handled, while the flag makes that Update move the camera and swap the panels
// once.
void CameraController::ChangeTo2D() {
    inGame = false;
    tranistionTo2D = true;
}

void CameraController::ChangeTo3D() {
    inGame = true;
    tranistionTo3D = true;
}

void CameraController::DeleteAllItems() {
    CameraTools::DeleteAllItems(deleteItem.get(), itemContainer.get(), zonaConstrucciones.get());
}

// Works on the last piece picked, which may already have been let go. The reference is cleared
// afterwards so that a second press cannot refund the same piece.
void CameraController::DeleteLastItem() {
    GameObject* last = lastTouchedObject.get();
    // Nothing picked yet, or already gone: the button only hides.
    if (deleteItem) deleteItem->SetActive(false);
    if (!last) return;
    GiveBack(last);
    lastTouchedObject = nullptr;
}

// Puts one unit back in the slot the piece came from, then destroys it. A piece without a slot or
// recharger is destroyed with no refund.
void CameraController::GiveBack(GameObject* pieceObject) {
    auto* piece = pieceObject->GetComponent<DragableItem>();
    if (piece) {
        if (GameObject* slot = piece->hudParent.get()) {
            if (auto* recharger = slot->GetComponent<ItemRecharger>()) recharger->itemNumberLeft += 1;
        }
    }
    // The piece is still read and written below, so this relies on destruction being deferred
    // rather than immediate.
    Object::Destroy(pieceObject);
    // A piece deleted in conflict no longer holds the level frozen (its own check, which
    // would have freed it, goes with it); a conflict elsewhere still does.
    if (piece && piece->overlaping) {
        // Cleared before the level is asked to unlock, so the dying piece no longer counts as
        // overlapping.
        piece->overlaping = false;
        if (GameManager* level = GameManager::Instance.get()) level->UnclokAll();
    }
}

// Left alone, a piece that went through a gap would fall for ever, out of sight
// and out of the player's supply, its body stepped every frame.
void CameraController::GiveBackFallenPieces() {
    GameObject* zone = zonaConstrucciones.get();
    if (!zone) return;
    // Pieces are collected first and given back in a second pass, so the child list is not walked
    // while its objects are being destroyed.
    std::vector<GameObject*> fallen;
    for (Transform* child : zone->transform()->children()) {
        GameObject* pieceObject = child->gameObject();
        auto* piece = pieceObject->GetComponent<DragableItem>();
        // A dragged piece is exempt because the player still holds it, and one already awaiting
        // destruction is skipped so that it is not refunded twice.
        if (piece && !piece->Drag && !pieceObject->IsDestroyPending() && child->position().y < fallOutY) {
            fallen.push_back(pieceObject);
        }
    }
    for (GameObject* pieceObject : fallen) {
        // Going through DeleteLastItem also hides the delete button and drops the reference, which
        // would otherwise stay on a piece that is gone.
        if (pieceObject == lastTouchedObject.get()) DeleteLastItem();
        else GiveBack(pieceObject);
    }
}

// A restart swaps a copy of the vehicle in for the one the driving view followed.
void CameraController::FollowTheLiveVehicle() {
    const GameManager* level = GameManager::Instance.get();
    if (!_vmGame || !level || !level->carController) return;
    Transform* tractor = level->carController->transform();
    if (_vmGame->Follow.get() != tractor) _vmGame->Follow = tractor;
}

// ---------------------------------------------------------------- per frame

void CameraController::Start() { StartDZ(); }

void CameraController::Update() {
    GiveBackFallenPieces();
    FollowTheLiveVehicle();
    const Camera* camera = PointerRay::MainCamera();
    if (inGame) {
        _vmGame->SetEnabled(true);
    } else {
        _vmGame->SetEnabled(false);
        // A false result means the press landed on the delete button, and the rest of the frame is
        // skipped. Transition flags already raised survive until the next Update. With no main
        // camera the pointer is ignored but the rest still runs.
        if (camera && !HandlePointer(*camera, PointerRay::Through(*camera, Input::mousePosition()))) return;
    }
    // The height is the fixed one from StartDZ and only the distance is fresh, so the target keeps
    // its size on screen while the camera moves nearer or farther.
    if (dzEnabled) targetCamera->fieldOfView = FOVForHeightAndDistance(initHeightAtDist, Distance());
    // A pedal key starts driving from the building view; once the playMode panel is showing,
    // further presses change nothing.
    if (CarInput::PedalKeyDown() && !(playMode && playMode->activeSelf())) ChangeTo3D();
    if (Input::GetKeyDown(KeyCode::W)) tranistionTo3D = true;
    else if (Input::GetKeyDown(KeyCode::S)) tranistionTo2D = true;
    Transform* target = targetCamera->transform();
    const Vector3 p = target->position();
    // When both flags are up the 2D change goes first and the 3D one stays pending for the next
    // frame, because each branch clears only its own flag.
    if (tranistionTo2D) {
        target->SetPosition({p.x, p.y, maxPos});
        if (constructionModeHUD) constructionModeHUD->SetActive(true);
        if (playMode) playMode->SetActive(false);
        tranistionTo2D = false;
    } else if (tranistionTo3D) {
        if (constructionModeHUD) constructionModeHUD->SetActive(false);
        if (playMode) playMode->SetActive(true);
        target->SetPosition({p.x, p.y, minPos});
        tranistionTo3D = false;
    }
}

// Sorts the frame by whether the button is held and whether a piece is already taken. A taken
// piece stays taken until release, wherever the pointer goes, and a pan ends only in a frame with
// neither.
bool CameraController::HandlePointer(const Camera& camera, const PointerRay& ray) {
    const bool held = Input::GetMouseButton(0);
    GameObject* touched = touchedObject.get();
    if (held && !touched) {
        if (!Press(camera, ray)) return false;
        lastMousePos = Input::mousePosition();
    } else if (held) {
        if (deleteItem) deleteItem->SetActive(false);
        lastMousePos = Input::mousePosition();
    } else if (touched) {
        Release(camera);
    } else {
        bDragging = false;
    }
    return true;
}

// Runs in every held frame without a piece, not just the first. The delete button is tested before
// anything else, so a press on it neither hides it nor picks up what lies behind; a press anywhere
// else hides it.
bool CameraController::Press(const Camera& camera, const PointerRay& ray) {
    const Ray across(transform()->position(), ray.F - ray.N);
    const RaycastHit2D button = Physics2D::GetRayIntersection(across, CameraTools::kPointerRayLength);
    if (button && button.collider->gameObject()->CompareTag("DeleteItem")) return false;
    if (deleteItem) deleteItem->SetActive(false);
    RaycastHit hit;
    // A pan under way ignores objects that pass beneath the pointer. Otherwise whatever is hit
    // ends the press here, so an object that is not a piece blocks the pan without being picked.
    if (ray.Cast(Physics::DefaultRaycastLayers, hit) && !bDragging) {
        if (DragableItem* piece = CameraTools::PieceHit(hit, ray)) {
            GameObject* pieceObject = piece->gameObject();
            CameraTools::TakeIntoZone(pieceObject, zonaConstrucciones.get());
            piece->Drag = true;
            piece->positionate = true;
            touchedObject = pieceObject;
            lastTouchedObject = pieceObject;
        }
        return true;
    }
    // The anchors are taken only in the frame the button goes down, so later frames measure the
    // whole travel from one origin instead of adding up small steps.
    if (Input::GetMouseButtonDown(0)) {
        bDragging = true;
        oldPos = transform()->position();
        panOrigin = camera.ScreenToViewportPoint(Input::mousePosition());
    }
    Pan(camera);
    return true;
}

// Computed in every frame that gets here with the pointer held, from the last
// pan's origin: a press that slid off an object pans from there.
void CameraController::Pan(const Camera& camera) {
    const GameManager* level = GameManager::Instance.get();
    if (!level) return;
    // Subtracting makes the view move against the pointer, so the track follows it. From x = 10
    // with a speed of 20, a drag of 0.25 of the screen to the right gives 10 - 5 = 5.
    Vector3 target = oldPos - (camera.ScreenToViewportPoint(Input::mousePosition()) - panOrigin) * panSpeed;
    // The limits lie inside the track's ends: with points at 0 and 100 and an offset of 10, the
    // view stays between 10 and 90.
    const float end = level->endPoint->position().x - cameraOffsetLimitX;
    const float start = level->startPoint->position().x + cameraOffsetLimitX;
    if (target.x > end) target.x = end;
    else if (target.x < start) target.x = start;
    if (target.y >= maxY) target.y = maxY;
    else if (target.y <= minY) target.y = minY;
    Transform* free = _vmFree->transform();
    // The view eases towards the target over several frames. Since this runs only while the
    // pointer is held, letting go stops it where it is.
    free->SetPosition(
        SmoothDamp(free->position(), target, smoothSpeedRay, CameraTools::kPanSmoothing, Time::deltaTime()));
}

// Needs touchedObject to be set, which HandlePointer has checked. lastTouchedObject is left alone
// for the delete button shown here.
void CameraController::Release(const Camera& camera) {
    if (auto* piece = touchedObject->GetComponent<DragableItem>()) {
        ShowDeleteButtonBeside(camera, *piece);
        piece->Drag = false;
    }
    touchedObject = nullptr;
}

// Where the pointer let go lies on the piece, and a button there would hide it and
// take the next press meant for it: the button goes beside what the piece covers
// on screen (its meshes, depth included) instead, within the screen.
void CameraController::ShowDeleteButtonBeside(const Camera& camera, const DragableItem& piece) {
    GameObject* button = deleteItem.get();
    if (!button) return;
    button->SetActive(true);
    Transform* place = button->transform();
    // The extremes start inverted so that the first corner replaces them; left still above right
    // after the loop means no mesh was found.
    float left = 1e9f, right = -1e9f, top = -1e9f;
    for (const MeshRenderer* mesh : piece.gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = mesh->bounds();
        // All eight corners are projected because perspective makes the nearer face spread wider
        // on screen than the farther one.
        for (float x : {b.min().x, b.max().x}) {
            for (float y : {b.min().y, b.max().y}) {
                for (float z : {b.min().z, b.max().z}) {
                    const Vector3 s = camera.WorldToScreenPoint({x, y, z});
                    left = std::min(left, s.x);
                    right = std::max(right, s.x);
                    top = std::max(top, s.y);
                }
            }
        }
    }
    if (left > right) left = right = top = camera.WorldToScreenPoint(piece.transform()->position()).x;
    // The button's half size on screen, from its own width in the world at its depth.
    const float depth = place->position().z - camera.transform()->position().z;
    const Vector3 centre = camera.WorldToScreenPoint(place->position());
    // Projects a point half a button width (1.2 units) to the side of the centre and takes the
    // distance in pixels, so the size follows the view's zoom.
    const float half = std::fabs(camera.WorldToScreenPoint(place->position() + Vector3{kDeleteButtonSize / 2, 0, 0}).x -
                                 centre.x);
    const float width = static_cast<float>(camera.pixelWidth()), height = static_cast<float>(camera.pixelHeight());
    const float gap = half * 0.25f;
    // The right side is tried first. With right = 400 and half = 40 the gap is 10 and x = 450, so
    // the button ends at 490; on a screen 480 wide it flips, and left = 300 gives 250.
    float x = right + gap + half;
    if (x + half > width) x = left - gap - half;
    // Level with the piece's top, but kept whole on screen: a top of 700 with half = 40 on a
    // height of 720 becomes 680.
    const float y = std::clamp(top, half, height - half);
    // Unprojected at the depth the button already had, so the half size measured above still holds
    // at its new place.
    place->SetPosition(camera.ScreenToWorldPoint({x, y, depth}));
}
