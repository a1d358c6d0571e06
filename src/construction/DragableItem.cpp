#include "construction/DragableItem.h"

#include <algorithm>
#include <cmath>

#include "construction/MoveHistory.h"
#include "construction/PointerRay.h"
#include "level/GameManager.h"
#include "platform/core/Assert.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/math/Vector2.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/schema/Schema.h"

namespace {
constexpr float kReach = 3;            // the nearest edge must lie further ahead than this to be handled
constexpr float kCheckpointInset = 4;  // the stretch ends this far inside its checkpoints
constexpr float kMarkerInset = 5;      // ... or this far inside the start and end markers
constexpr float kSettleDrag = 10000;
constexpr float kSettleStep = 600;
// A crossing that a shift this short undoes is contact (a piece let go against a face it was
// pressed into), not a conflict; physics pushes the piece out once it is solid again.
constexpr float kContactSkin = 0.15f;
// A turn of a piece at rest allows as deep a crossing as it lay in, measured in these steps
// (rounded up) to at most this depth.
constexpr float kDepthStep = 0.05f;
constexpr float kMaxRestingDepth = 1.0f;
const Vector2 kShifts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                           {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
}  // namespace

void DragableItem::Describe(Schema<DragableItem>& s) {
    s.Field("inGame", &DragableItem::inGame);
    s.Field("hudParent", &DragableItem::hudParent);
    s.Field("inGameParent", &DragableItem::inGameParent);
    s.Field("inGameScale", &DragableItem::inGameScale);
    s.Field("levelStartingPosition", &DragableItem::levelStartingPosition);
    s.Field("levelStartinRotation", &DragableItem::levelStartinRotation);
    s.Field("HUDstartingPosition", &DragableItem::HUDstartingPosition);
    s.Field("HUDstartingOrthoPosition", &DragableItem::HUDstartingOrthoPosition);
    s.Field("lastHitPostition", &DragableItem::lastHitPostition);
    s.Field("positionToAppear", &DragableItem::positionToAppear);
    s.Field("_col", &DragableItem::_col);
    s.Field("_rb", &DragableItem::_rb);
    s.Field("rotationEulerAngles", &DragableItem::rotationEulerAngles);
    s.Field("selectedHudPrefab", &DragableItem::selectedHudPrefab);
    s.Field("selectedHud", &DragableItem::selectedHud);
    s.Field("isInHud", &DragableItem::isInHud);
    s.Field("canPlay", &DragableItem::canPlay);
    s.Field("matRed", &DragableItem::matRed);
    s.Field("matYellow", &DragableItem::matYellow);
    s.Field("matOriginal", &DragableItem::matOriginal);
    s.Field("meshTarget", &DragableItem::meshTarget);
    s.Field("locked", &DragableItem::locked);
    s.Field("Drag", &DragableItem::Drag);
    s.Field("firstClick", &DragableItem::firstClick);
    s.Field("positionate", &DragableItem::positionate);
    s.Field("layerInit", &DragableItem::layerInit);
    s.Field("layerRest", &DragableItem::layerRest);
    s.Field("layerMaskConst", &DragableItem::layerMaskConst);
    s.Field("layerConstruccion", &DragableItem::layerConstruccion);
    s.Field("layerGame", &DragableItem::layerGame);
    s.Field("canMove", &DragableItem::canMove);
    s.Field("fromRot", &DragableItem::fromRot);
    s.Field("limit", &DragableItem::limit);
    s.Field("maxDistanceToItem", &DragableItem::maxDistanceToItem);
    s.Field("distance", &DragableItem::distance);
    s.Field("colornum", &DragableItem::colornum);
    s.Field("rot", &DragableItem::rot);
    s.Field("offset", &DragableItem::offset);
    s.Field("linearDragVel", &DragableItem::linearDragVel);
    s.Field("lastMat", &DragableItem::lastMat);
    s.Field("maxCheckpointXPos", &DragableItem::maxCheckpointXPos);
    s.Field("minChekcpointXPos", &DragableItem::minChekcpointXPos);
    s.Field("status", &DragableItem::status);
    s.Field("reset", &DragableItem::reset);
    s.Field("checkOverlap", &DragableItem::checkOverlap);
    s.Field("overlaping", &DragableItem::overlaping);
    s.Field("colSuelo", &DragableItem::colSuelo);
    s.Field("decreaseLinearDrag", &DragableItem::decreaseLinearDrag_);
    s.Operation("SetMatRed", &DragableItem::SetMatRed);
    s.Operation("SetMatNormal", &DragableItem::SetMatNormal);
    s.Operation("RotatePieza", &DragableItem::RotatePieza);
    s.Operation("EndRotation", &DragableItem::EndRotation);
    s.Operation("ResetPositionAndRotation", &DragableItem::ResetPositionAndRotation);
    s.Operation("ResetPositionAndRotationByPos", &DragableItem::ResetPositionAndRotationByPos);
    s.Operation("EnablePlay", &DragableItem::EnablePlay);
    s.Operation("PasarAConstruccion", &DragableItem::PasarAConstruccion);
    s.Operation("PasarAJuego", &DragableItem::PasarAJuego);
    s.Operation("PasarARest", &DragableItem::PasarARest);
    s.Operation("ActivateLinearDrag", &DragableItem::ActivateLinearDrag);
}

// ---------------------------------------------------------------- creation and start

void DragableItem::Awake() {
    // Children may not be active yet while a hierarchy is being made.
    meshTarget = gameObject()->GetComponentInChildren<MeshRenderer>(true);
    matOriginal = Material::Load("DefaultMat/DefaultMat");
    matYellow = Material::Load("DefaultMat/YellowMat");
    canMove = true;
    locked = false;
    _rb = GetComponent<Rigidbody2D>();
    _col = GetComponent<Collider2D>();
}

void DragableItem::Start() {
    if (!GameManager::Instance || !_rb || !_col) {
        Log::Error("piece '" + gameObject()->name + "': needs a level controller in the scene and a 2D body and collider of its own");
        SetEnabled(false);
        return;
    }
    gameObject()->layer = layerConstruccion;
    levelStartingPosition = transform()->position();
    levelStartinRotation = transform()->eulerAngles();
    inGameParent = GameObject::FindWithTag("ZonaConst");
    positionToAppear = GameObject::FindWithTag("DollyTarget");
    ComputeReach();
    id += 1;
    _col->SetIsTrigger(true);
    FindCheckpointRange();
}

void DragableItem::FindCheckpointRange() {
    GameManager& level = *GameManager::Instance;
    const float x0 = levelStartingPosition.x;
    std::vector<float> xs;
    if (GameObject* list = level._checkpointList.get()) {
        for (Transform* c : list->transform()->children()) xs.push_back(c->position().x);
    }
    maxCheckpointXPos = level.endPoint->position().x - kMarkerInset;
    for (float x : xs) {
        if (x > x0) {
            maxCheckpointXPos = x - kCheckpointInset;
            break;
        }
    }
    minChekcpointXPos = level.startPoint->position().x + kMarkerInset;
    float best = 100000;
    for (float x : xs) {
        if (x < x0 && std::fabs(x - x0) < best) {
            best = std::fabs(x - x0);
            minChekcpointXPos = x + kCheckpointInset;
        }
    }
}

// ---------------------------------------------------------------- the physics step

Vector3 DragableItem::ReferencePoint() const { return GameManager::Instance->KeepOutPoint(); }

void DragableItem::ComputeReach() {
    const Vector3 ref = ReferencePoint();
    limit = _col->bounds().ClosestPoint(ref);
    distance = std::fabs(limit.x - _rb->position().x);
    canMove = ref.x + kReach < limit.x;
}

void DragableItem::FixedUpdate() {
    GameManager* level = GameManager::Instance.get();
    HAYRIDE_ASSERT(level);  // a piece without one was switched off at its start
    ComputeReach();
    if (checkOverlap) RunOverlapCheck(*level);
    if (canMove) {
        if (positionate) {
            if (Drag) {
                BeginHold();
                DragStep(*level);
            }
        } else if (Drag) {
            DragStep(*level);
        }
    }
    Settle();
}

int DragableItem::QueryConflicts(std::vector<Collider2D*>& results) const {
    // Trigger zones (checkpoints, hints, the goal) and resting contact are no conflict.
    ContactFilter2D filter;
    filter.useTriggers = false;
    filter.ignoreTouching = true;
    return _rb->Overlap(filter, results);
}

bool DragableItem::ShiftFrees(float by) {
    const Vector2 at = _rb->position();
    std::vector<Collider2D*> probe;
    bool freed = false;
    for (Vector2 d : kShifts) {
        _rb->SetPosition(at + d * by);
        if (QueryConflicts(probe) == 0) {
            freed = true;
            break;
        }
    }
    _rb->SetPosition(at);  // put back exactly where it was
    return freed;
}

bool DragableItem::FindConflicts(std::vector<Collider2D*>& results) {
    if (QueryConflicts(results) == 0) return false;
    if (!ShiftFrees(skin_)) return true;
    results.clear();
    return false;
}

void DragableItem::RememberRestingDepth() {
    skin_ = kContactSkin;
    // Only a settled piece: one being held or checked has no rest to keep.
    if (checkOverlap || _col->isTrigger()) return;
    for (float by = kContactSkin; by <= kMaxRestingDepth; by += kDepthStep) {
        if (ShiftFrees(by)) {
            skin_ = by;
            return;
        }
    }
}

void DragableItem::StartCheck() {
    fromRot = true;
    _col->SetIsTrigger(true);
    GameManager::Instance->LockAll();
    checkOverlap = true;
}

void DragableItem::RunOverlapCheck(GameManager& level) {
    if (FindConflicts(listCol)) {
        SetMatRed();
        overlaping = true;
        colSuelo = std::any_of(listCol.begin(), listCol.end(),
                               [](const Collider2D* c) { return c->gameObject()->CompareTag("Suelo"); });
        // Let go in conflict, a ghost waits where it is (a camera that locks nothing would let it fall through).
        if (!Drag) _rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    } else {
        SetMatNormal();
        // A held piece stays a ghost until it is let go.
        if (!Drag) _col->SetIsTrigger(false);
        // Cleared first, so that the release below sees this piece free.
        overlaping = false;
        colSuelo = false;
        if (!Drag) level.UnclokAll();
        if (fromRot) {
            level.UnclokAll();
            fromRot = false;
        }
    }
    if (!Drag && !overlaping) {
        checkOverlap = false;
        skin_ = kContactSkin;
    }
}

Vector3 DragableItem::PointerPoint(int layerMask) const {
    const Camera* camera = PointerRay::MainCamera();
    if (!camera) return {};
    RaycastHit hit;
    if (!PointerRay::Through(*camera, Input::mousePosition()).Cast(layerMask, hit)) return {};
    return hit.point;
}

void DragableItem::BeginHold() {
    if (MoveHistory* history = MoveHistory::Instance.get()) history->Record(*this);
    const Vector3 p = PointerPoint(GameManager::Instance->layerMaskCol);
    _rb->SetBodyType(RigidbodyType2D::Dynamic);
    _rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    const Vector2 body = _rb->position();
    offset = {body.x - p.x, body.y - p.y, 0};
    skin_ = kContactSkin;
    _rb->SetVelocity({});
    isInHud = false;
    canPlay = true;
    PasarAConstruccion();
    // Held, the piece passes through the others as a ghost and is checked at every
    // step, so that one let go inside another piece or the ground is a conflict.
    _col->SetIsTrigger(true);
    checkOverlap = true;
    positionate = false;
    lastHitPostition = {body.x, body.y, 0};
}

void DragableItem::DragStep(GameManager& level) {
    _rb->SetBodyType(RigidbodyType2D::Dynamic);
    _rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    Vector3 target = PointerPoint(level.layerMaskCol) + offset;
    const float nearest = ReferencePoint().x + kKeepOut + distance;
    if (target.x < nearest) {
        target.x = nearest;
        if (MeshRenderer* r = meshTarget.get()) r->SetSharedMaterial(matYellow);
        level.moveBack = true;
    } else {
        if (lastMat == 1) SetMatRed();
        else SetMatNormal();
        level.moveBack = false;
    }
    float x = std::min(target.x, maxCheckpointXPos);
    x = std::max(x, minChekcpointXPos);
    float y = target.y;
    if (colSuelo && y < lastHitPostition.y) y = lastHitPostition.y;
    _rb->MovePosition({x, y});
    _rb->SetVelocity({});
    const Vector2 body = _rb->position();
    lastHitPostition = {body.x, body.y, 0};
}

void DragableItem::Settle() {
    if (!decreaseLinearDrag_) return;
    _rb->SetDrag(std::max(0.f, _rb->drag() - kSettleStep));
    _rb->SetAngularDrag(std::max(0.f, _rb->angularDrag() - kSettleStep));
    _rb->WakeUp();
}

std::pair<float, float> DragableItem::AllowedRange() const {
    const float nearest = ReferencePoint().x + kKeepOut + distance;
    const float lo = std::max(std::min(nearest, maxCheckpointXPos), minChekcpointXPos);
    const float hi = std::max(maxCheckpointXPos, minChekcpointXPos);
    return {lo, hi};
}

// A turn changes the piece's box and so where its near edge lies. One that brings the
// near edge into the keep-out moves the piece on along x to where a drag would hold it
// (the stretch winning, as for a drag); a turn elsewhere moves nothing.
void DragableItem::KeepClearAfterTurn() {
    ComputeReach();
    const Vector2 at = _rb->position();
    if (at.x >= ReferencePoint().x + kKeepOut + distance) return;
    const auto [lo, hi] = AllowedRange();
    _rb->SetPosition({std::clamp(at.x, lo, hi), at.y});
    ComputeReach();
}

// ---------------------------------------------------------------- looks

void DragableItem::SetMatRed() {
    lastMat = 1;
    if (MeshRenderer* r = meshTarget.get()) r->SetSharedMaterial(matRed);
}

void DragableItem::SetMatNormal() {
    lastMat = 0;
    MeshRenderer* r = meshTarget.get();
    if (!r) return;
    // The piece keeps one copy of the normal material rather than a new one per call.
    if (!tinted_ || tintedFrom_ != matOriginal) {
        r->SetSharedMaterial(matOriginal);
        tinted_ = r->material();
        tintedFrom_ = matOriginal;
    } else {
        r->SetSharedMaterial(tinted_);
    }
    tinted_->SetColor("_Color", colornum);
}

bool DragableItem::CheckOverlap() {
    std::vector<Collider2D*> found;
    if (!FindConflicts(found)) {
        SetMatNormal();
        return false;
    }
    SetMatRed();
    return true;
}

// ---------------------------------------------------------------- rotation, modes, restarts

// A turn of a piece at rest forgives the depth it already lay in: the vehicle or physics
// may have pressed it into a face, and the player did not put it there.
void DragableItem::RotatePieza(float angle) {
    // Out of reach, a piece is turned no more than it is dragged.
    if (!canMove) return;
    if (!checkOverlap) RememberRestingDepth();
    _rb->SetRotation(angle);
    KeepClearAfterTurn();
    StartCheck();
}

void DragableItem::EndRotation() {
    if (!checkOverlap) RememberRestingDepth();
    StartCheck();
}

void DragableItem::PasarAConstruccion() {
    _col->SetIsTrigger(false);
    gameObject()->layer = layerConstruccion;
}

void DragableItem::PasarAJuego() {
    _col->SetIsTrigger(false);
    _rb->SetVelocity({});
    _rb->SetAngularVelocity(0);
}

void DragableItem::PasarARest() {
    _col->SetIsTrigger(true);
    gameObject()->layer = layerRest;
}

void DragableItem::EnablePlay() {
    PasarAJuego();
    _rb->SetBodyType(RigidbodyType2D::Dynamic);
    canMove = true;
    inGame = true;
    _rb->SetGravityScale(1);
}

void DragableItem::ActivateLinearDrag() {
    decreaseLinearDrag_ = true;
    _rb->SetDrag(kSettleDrag);
}

void DragableItem::ResetPositionAndRotation() {
    overlaping = false;
    canMove = true;
    transform()->SetPosition(levelStartingPosition);
    transform()->SetEulerAngles(levelStartinRotation);
    _rb->MovePosition({levelStartingPosition.x, levelStartingPosition.y});
    _rb->SetVelocity({});
    skin_ = kContactSkin;
    if (MoveHistory* history = MoveHistory::Instance.get()) history->Forget(*this);
}

// A restart at a checkpoint leaves the pieces where the last run left them, but one the
// restarted tractor now stands too close to (dragged back to its stretch's start, pushed
// there by the vehicle, or behind it) could never be picked up again before a restart from
// the start: it goes back to where the level put it, which lies within the tractor's reach.
// `posX` is not needed: the reach is measured from the tractor itself.
void DragableItem::ResetPositionAndRotationByPos(float /*posX*/) {
    ComputeReach();
    if (!canMove && levelStartingPosition.x > ReferencePoint().x) {
        ResetPositionAndRotation();
        return;
    }
    overlaping = false;
    canMove = true;
    _rb->SetVelocity({});
}

void DragableItem::PlaceAt(Vector3 position, Quaternion rotation) {
    transform()->SetPositionAndRotation(position, rotation);
    KeepClearAfterTurn();
    _rb->SetVelocity({});
    _rb->SetAngularVelocity(0);
    // A pose put back by undo is checked in full.
    skin_ = kContactSkin;
    StartCheck();
}
