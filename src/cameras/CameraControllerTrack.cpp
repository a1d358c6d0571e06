#include "cameras/CameraControllerTrack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "cameras/BuildingFrame.h"
#include "cameras/CameraTools.h"
#include "cameras/VectorSmoothDamp.h"
#include "construction/DragableItem.h"
#include "construction/PointerRay.h"
#include "construction/WheelScroll.h"
#include "level/GameManager.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/schema/Schema.h"
#include "vehicle/CarController.h"
#include "vehicle/CarInput.h"

namespace {
constexpr float kEdgeSmoothing = 0.5f;
constexpr float kEdgeStep = 10;
constexpr float kHudDepth = 0.5f;
constexpr float kPickHudShare = 0.01f;
constexpr float kWheelMargin = 16;  // pixels kept between the rotation wheel and what it must not touch
// The pedals stay usable in the building view but step back from the pieces.
constexpr float kDimmedPedals = 0.45f;

void PlayClip(const std::shared_ptr<AudioClip> AudioList::*clip, const float AudioList::*volume) {
    AudioManager* manager = AudioManager::Instance.get();
    AudioList* list = AudioList::instance.get();
    if (manager && list) manager->PlaySound(list->*clip, list->*volume);
}

// ---- where the piece HUD's wheel may stand

float SharedArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0 && h > 0 ? w * h : 0.f;
}

// How much of `box` lies off the screen or under the HUD's parts, in whole square
// pixels (a sliver that rounding leaves is none).
float HiddenArea(const Rect& box, const std::vector<Rect>& parts, const Rect& screen) {
    float hidden = box.width * box.height - SharedArea(box, screen);
    for (const Rect& part : parts) hidden += SharedArea(box, part);
    return std::floor(std::max(0.f, hidden));
}

Rect Shifted(const Rect& box, Vector2 by) { return {box.x + by.x, box.y + by.y, box.width, box.height}; }

// What the level's HUD draws over the track, in pixels: each active child of the
// HUD's screen canvas and of the pedals that shows a picture (the top bar, the
// hint, restart and pause buttons, the notices, each pedal).
std::vector<Rect> HudParts(const GameObject* hud, const GameObject* pedals) {
    std::vector<Rect> parts;
    for (const GameObject* holder : {hud, pedals}) {
        if (!holder) continue;
        for (const Transform* child : holder->transform()->children()) {
            const GameObject& part = *child->gameObject();
            const auto* rect = part.GetComponent<RectTransform>();
            if (!part.activeInHierarchy() || !rect || !part.GetComponent<Image>()) continue;
            const auto corners = rect->GetWorldCorners();  // pixels already, on a screen canvas
            parts.push_back(Rect::MinMax(corners[0].xy(), corners[2].xy()));
        }
    }
    return parts;
}

// What a piece covers on the screen where a press takes it: its pick boxes.
Rect PieceOnScreen(const GameObject& piece, const Camera& camera) {
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    for (const Collider* box : piece.GetComponentsInChildren<Collider>()) {
        const Bounds b = box->bounds();
        for (const float x : {b.min().x, b.max().x})
            for (const float y : {b.min().y, b.max().y})
                for (const float z : {b.min().z, b.max().z}) {
                    const Vector2 s = camera.WorldToScreenPoint({x, y, z}).xy();
                    min = {std::min(min.x, s.x), std::min(min.y, s.y)};
                    max = {std::max(max.x, s.x), std::max(max.y, s.y)};
                }
    }
    return min.x <= max.x ? Rect::MinMax(min, max) : Rect();
}

// The square the wheel sweeps on the screen as it turns: its centre, and its
// longer side across, with a margin.
Rect WheelSweep(const RectTransform& wheel, const Camera& camera) {
    const auto corners = wheel.GetWorldCorners();
    const float across = std::max((corners[1] - corners[0]).magnitude(), (corners[3] - corners[0]).magnitude());
    const Vector3 centre = wheel.transform()->position();
    const Vector2 c = camera.WorldToScreenPoint(centre).xy();
    const Vector2 edge = camera.WorldToScreenPoint(centre + camera.transform()->right() * (across / 2)).xy();
    const float r = (edge - c).magnitude() + kWheelMargin;
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

// How far the wheel moves, in pixels, to stand on the screen and clear of the
// HUD's parts: not at all where it stands so already; else brought onto the
// screen, then the least way, across and up or down, that clears what it meets,
// its own piece included (a press there would take the piece); where no way is
// clear, the one that leaves the least hidden.
Vector2 WheelShift(const Rect& sweep, std::vector<Rect> parts, const Rect& piece, const Rect& screen) {
    if (HiddenArea(sweep, parts, screen) <= 0) return {0, 0};
    parts.push_back(piece);
    const Vector2 onScreen{std::max(0.f, screen.xMin() - sweep.xMin()) + std::min(0.f, screen.xMax() - sweep.xMax()),
                           std::max(0.f, screen.yMin() - sweep.yMin()) + std::min(0.f, screen.yMax() - sweep.yMax())};
    const Rect base = Shifted(sweep, onScreen);
    // The moves that bring one edge of the wheel to an edge of something in the way.
    std::vector<float> across = {0}, upDown = {0};
    for (const Rect& part : parts) {
        across.insert(across.end(), {part.xMin() - base.xMax(), part.xMax() - base.xMin()});
        upDown.insert(upDown.end(), {part.yMin() - base.yMax(), part.yMax() - base.yMin()});
    }
    Vector2 best = onScreen;
    float bestHidden = -1, bestLength = 0;
    for (const float x : across) {
        for (const float y : upDown) {
            const Vector2 way = onScreen + Vector2{x, y};
            const float hidden = HiddenArea(Shifted(sweep, way), parts, screen);
            const float length = Vector2{x, y}.magnitude();
            if (bestHidden < 0 || hidden < bestHidden || (hidden == bestHidden && length < bestLength)) {
                best = way;
                bestHidden = hidden;
                bestLength = length;
            }
        }
    }
    return best;
}
}  // namespace

void CameraControllerTrack::Describe(Schema<CameraControllerTrack>& s) {
    s.Field("targetObject", &CameraControllerTrack::targetObject);
    s.Field("targetCamera", &CameraControllerTrack::targetCamera);
    s.Field("initHeightAtDist", &CameraControllerTrack::initHeightAtDist);
    s.Field("dzEnabled", &CameraControllerTrack::dzEnabled);
    s.Field("constructionModeHUD", &CameraControllerTrack::constructionModeHUD);
    s.Field("playMode", &CameraControllerTrack::playMode);
    s.Field("itemContainer", &CameraControllerTrack::itemContainer);
    s.Field("deleteItem", &CameraControllerTrack::deleteItem);
    s.Field("soloUnaPos", &CameraControllerTrack::soloUnaPos);
    s.Field("touchedObject", &CameraControllerTrack::touchedObject);
    s.Field("zonaConstrucciones", &CameraControllerTrack::zonaConstrucciones);
    s.Field("bDragging", &CameraControllerTrack::bDragging);
    s.Field("oldPos", &CameraControllerTrack::oldPos);
    s.Field("panOrigin", &CameraControllerTrack::panOrigin);
    s.Field("panSpeed", &CameraControllerTrack::panSpeed);
    s.Field("_vmGame", &CameraControllerTrack::_vmGame);
    s.Field("_vmFree", &CameraControllerTrack::_vmFree);
    s.Field("rayCastLimitadorStartingPos", &CameraControllerTrack::rayCastLimitadorStartingPos);
    s.Field("rayCastLimitador", &CameraControllerTrack::rayCastLimitador);
    s.Field("maxDistanceY", &CameraControllerTrack::maxDistanceY);
    s.Field("smoothSpeedRay", &CameraControllerTrack::smoothSpeedRay);
    s.Field("rayCastLimiterLayer", &CameraControllerTrack::rayCastLimiterLayer);
    s.Field("cameraOffsetLimitXLeft", &CameraControllerTrack::cameraOffsetLimitXLeft);
    s.Field("cameraOffsetLimitXRight", &CameraControllerTrack::cameraOffsetLimitXRight);
    s.Field("rotating", &CameraControllerTrack::rotating);
    s.Field("velocity", &CameraControllerTrack::velocity);
    s.Field("inGame", &CameraControllerTrack::inGame);
    s.Field("gameEnded", &CameraControllerTrack::gameEnded);
    s.Field("disableHudTime", &CameraControllerTrack::disableHudTime);
    s.Field("startTimeHudDisable", &CameraControllerTrack::startTimeHudDisable);
    // The key has no trailing underscore although the member has one: the quoted text is
    // independent of the C++ name and has to stay the same when a member is renamed.
    s.Field("lastPosCameraPosY", &CameraControllerTrack::lastPosCameraPosY_);
    s.Field("tranistionTo2D", &CameraControllerTrack::tranistionTo2D);
    s.Field("tranistionTo3D", &CameraControllerTrack::tranistionTo3D);
    s.Operation("ResetCamera", &CameraControllerTrack::ResetCamera);
    s.Operation("ChangeTo2D", &CameraControllerTrack::ChangeTo2D);
    s.Operation("ChangeTo3D", &CameraControllerTrack::ChangeTo3D);
    s.Operation("DeleteAllItems", &CameraControllerTrack::DeleteAllItems);
    s.Operation("MoveCameraTriggerUPClick", &CameraControllerTrack::MoveCameraTriggerUPClick);
    s.Operation("MoveCameraTriggerDOWNClick", &CameraControllerTrack::MoveCameraTriggerDOWNClick);
    s.Operation("MoveCameraTriggerLEFTClick", &CameraControllerTrack::MoveCameraTriggerLEFTClick);
    s.Operation("MoveCameraTriggerRIGHTXlick", &CameraControllerTrack::MoveCameraTriggerRIGHTXlick);
    s.Operation("StopMovingTrigger", &CameraControllerTrack::StopMovingTrigger);
    s.Operation("StartDZ", &CameraControllerTrack::StartDZ);
    s.Operation("StopDZ", &CameraControllerTrack::StopDZ);
}

// ---------------------------------------------------------------- operations

void CameraControllerTrack::ResetCamera() {
    // The same three writes as a press on the pedals makes in Press; DrivingView makes the
    // opposite three.
    _vmGame->SetEnabled(true);
    _vmFree->SetEnabled(false);
    inGame = true;
}

// Changes the HUDs and the mode flags only; which virtual camera is enabled stays as it was.
// Either HUD may be unset.
void CameraControllerTrack::ChangeTo2D() {
    if (constructionModeHUD) constructionModeHUD->SetActive(true);
    if (playMode) playMode->SetActive(false);
    inGame = false;
    tranistionTo2D = true;
}

void CameraControllerTrack::ChangeTo3D() {
    if (constructionModeHUD) constructionModeHUD->SetActive(false);
    if (playMode) playMode->SetActive(true);
    inGame = true;
    tranistionTo3D = true;
}

void CameraControllerTrack::DeleteAllItems() {
    CameraTools::DeleteAllItems(deleteItem.get(), itemContainer.get(), zonaConstrucciones.get());
}

float CameraControllerTrack::FrustumHeightAtDistance(float distance) const {
    return CameraTools::FrustumHeightAtDistance(*targetCamera, distance);
}

float CameraControllerTrack::FOVForHeightAndDistance(float height, float distance) const {
    return CameraTools::FOVForHeightAndDistance(height, distance);
}

// Measures from this object, not from targetCamera, to targetObject. Both references must be set
// by the time Start calls this.
void CameraControllerTrack::StartDZ() {
    const float d = Vector3::Distance(transform()->position(), targetObject->transform()->position());
    initHeightAtDist = FrustumHeightAtDistance(d);
    dzEnabled = !soloUnaPos;
}

// ---------------------------------------------------------------- start

void CameraControllerTrack::Awake() { rayCastLimiterLayer = LayerMask::GetMask({"LayerRest"}); }

void CameraControllerTrack::Start() {
    if (GameObject* rail = GameObject::FindWithTag("Rail")) {
        if (auto* c = rail->GetComponent<Collider2D>()) c->SetIsTrigger(true);
    }
    _vmGame->gameObject()->SetActive(true);
    rayCastLimitador->SetLocalPosition(rayCastLimitadorStartingPos);
    StartDZ();
    maxDistanceY = 20;
    sceneDepth_ = TrackDepth() - _vmFree->transform()->position().z;
}

// ---------------------------------------------------------------- helpers

float CameraControllerTrack::ProbeHeight() {
    const Vector3 origin = rayCastLimitador->position();
    // The highest ground at the view and a quarter of its width to either side:
    // a gap under the view never drops it so low that sky shows under the track.
    const float reach = panSpeed / 4;
    bool found = false;
    float ground = 0;
    for (const float dx : {0.f, -reach, reach}) {
        const RaycastHit2D hit =
            Physics2D::Raycast({origin.x + dx, origin.y}, {0, -1}, Physics2D::Infinity, rayCastLimiterLayer);
        if (!hit) continue;
        // A piece under the view: the view keeps its height.
        if (hit.collider->gameObject()->CompareTag("DraggableItem")) {
            if (dx == 0) return lastPosCameraPosY_;
            continue;
        }
        ground = found ? std::max(ground, hit.point.y) : hit.point.y;
        found = true;
    }
    // No ground below: the view keeps its height.
    if (!found) return lastPosCameraPosY_;
    lastPosCameraPosY_ = ground + maxDistanceY * nearness_;
    return lastPosCameraPosY_;
}

float CameraControllerTrack::TrackDepth() const {
    return zonaConstrucciones ? zonaConstrucciones->transform()->position().z : 0.f;
}

float CameraControllerTrack::FreeDepth() const { return TrackDepth() - sceneDepth_ * nearness_; }

void CameraControllerTrack::Frame(const Camera& camera) {
    if (shortestPiece_ < 0) shortestPiece_ = BuildingFrame::ShortestPiece(zonaConstrucciones.get());
    const float distance = std::sqrt(maxDistanceY * maxDistanceY + sceneDepth_ * sceneDepth_);
    nearness_ = BuildingFrame::Nearness(shortestPiece_, distance, camera);
    panSpeed = BuildingFrame::WidthAt(distance * nearness_, camera);
    FitPicks(BuildingFrame::FingerAt(distance * nearness_, camera));
}

void CameraControllerTrack::FitPicks(float finger) {
    const GameObject* zone = zonaConstrucciones.get();
    if (!zone) return;
    for (BoxCollider* box : zone->GetComponentsInChildren<BoxCollider>(true)) {
        if (!box->gameObject()->CompareTag("DraggableItem")) continue;
        auto seen = std::find_if(picks_.begin(), picks_.end(), [box](const Pick& p) { return p.box.get() == box; });
        if (seen == picks_.end()) seen = picks_.insert(picks_.end(), Pick{box, box->size()});
        // The box turns and scales with its piece: a finger in its own units.
        const Vector3 scale = box->transform()->lossyScale();
        const Vector3 a = seen->authored;
        const Vector3 fit{std::max(a.x, finger / std::fabs(scale.x)), std::max(a.y, finger / std::fabs(scale.y)), a.z};
        if (box->size() != fit) box->SetSize(fit);
    }
}

void CameraControllerTrack::OpenBuildingView(const Camera& camera) {
    Frame(camera);
    // The building view opens over the stretch the driving view showed.
    const float x = WithinXBounds(_vmGame->transform()->position().x);
    _vmFree->transform()->SetPosition({x, ProbeHeight(), FreeDepth()});
    _vmGame->SetEnabled(false);
    _vmFree->SetEnabled(true);
    inGame = false;
}

void CameraControllerTrack::OpenDrivingView() {
    inGame = true;
    _vmGame->SetEnabled(true);
    _vmFree->SetEnabled(false);
}

void CameraControllerTrack::DimPedals(const GameManager& level) const {
    if (!level.carInput) return;
    if (auto* group = level.carInput->GetComponent<CanvasGroup>()) group->alpha = inGame ? 1.f : kDimmedPedals;
}

// With the start at 0, the end at 100 and the default offsets 0 and 10, the range is 0 to 110: -4
// becomes 0 and 115 becomes 110. Needs a GameManager, which Update has checked before any caller
// runs.
float CameraControllerTrack::WithinXBounds(float x) const {
    const GameManager& level = *GameManager::Instance;
    const float left = level.startPoint->position().x - cameraOffsetLimitXLeft;
    const float right = level.endPoint->position().x + cameraOffsetLimitXRight;
    if (x < left) return left;
    if (x > right) return right;
    return x;
}

// Turns the HUD by the piece's z angle alone, so it stays flat to its parent. Its position is set
// elsewhere, by BuildingView and Press.
void CameraControllerTrack::ShowPieceHud(GameManager& level, const DragableItem& piece) {
    GameObject* hud = level.HUDobjeto.get();
    if (!hud) return;
    hud->SetActive(true);
    hud->transform()->SetLocalEulerAngles({0, 0, piece.transform()->eulerAngles().z});
}

// The piece HUD stands at the piece, its wheel beside it; where that puts the wheel
// off the screen or under the level's HUD (drawn over the wheel, it would take the
// presses meant for it), the whole HUD moves the least way that clears it. It only
// moves, never turns: the wheel's halves keep their meaning under the finger.
void CameraControllerTrack::PlacePieceHud(const GameManager& level, const Camera& camera, Vector2 at) {
    Transform* hud = level.HUDobjeto->transform();
    hud->SetPosition(camera.ScreenToWorldPoint({at.x, at.y, kHudDepth}));
    const WheelScroll* wheel = level.HUDobjeto->GetComponentInChildren<WheelScroll>();
    const RectTransform* rect = wheel ? wheel->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const GameObject* pedals = level.carInput ? level.carInput->gameObject() : nullptr;
    const GameObject* piece = level.lastTouchedObject.get();
    const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // A wheel under the finger keeps its place: the turn is read around its centre.
    const Rect sweep = WheelSweep(*rect, camera);
    if (!rotating) {
        pieceHudShift = WheelShift(sweep, HudParts(level._HUD.get(), pedals),
                                   piece ? PieceOnScreen(*piece, camera) : Rect(), screen);
    }
    if (pieceHudShift.x == 0 && pieceHudShift.y == 0) return;
    // The wheel stands nearer or farther than the HUD's centre, so the HUD moves by a
    // little more or less than the wheel must: two corrections bring the wheel there.
    const Vector2 target = sweep.center() + pieceHudShift;
    Vector2 root = at + pieceHudShift;
    for (int i = 0; i < 3; ++i) {
        hud->SetPosition(camera.ScreenToWorldPoint({root.x, root.y, kHudDepth}));
        root = root + (target - WheelSweep(*rect, camera).center());
    }
}

// ---------------------------------------------------------------- per frame

void CameraControllerTrack::Update() {
    GameManager* level = GameManager::Instance.get();
    if (!level || level->gameEnded) return;
    const Camera* camera = PointerRay::MainCamera();
    if (!camera) return;
    const PointerRay ray = PointerRay::Through(*camera, Input::mousePosition());
    if (Time::timeAsDouble() - startTimeHudDisable >= disableHudTime && level->HUDobjeto) {
        level->HUDobjeto->SetActive(false);
    }
    if (gameEnded) return;
    // An ad in front of the level takes every press, none reaches the track.
    if (AdPlaceholder::IsAnyOpen()) return;
    if (inGame) DrivingView(*level, *camera, ray);
    else BuildingView(*level, *camera, ray);
    DimPedals(*level);
}

void CameraControllerTrack::DrivingView(GameManager& level, const Camera& camera, const PointerRay& ray) {
    level.moveBack = false;
    level.backUp = false;
    if (level.HUDobjeto) level.HUDobjeto->SetActive(false);
    const float left = level.startPoint->position().x - cameraOffsetLimitXLeft;
    const Vector3 free = _vmFree->transform()->position();
    if (free.x < left) _vmFree->transform()->SetPosition({left, free.y, _vmGame->transform()->position().z});
    if (!Input::GetMouseButton(0)) return;
    if (CameraTools::UIUnder(ray, Input::mousePosition(), level.layerUI)) return;
    RaycastHit hit;
    if (ray.Cast(level.layerMaskCol, hit, CameraTools::kPointerRayLength) && level.carController &&
        level.carController->HoriTemp == 0) {
        OpenBuildingView(camera);
    }
}

void CameraControllerTrack::BuildingView(GameManager& level, const Camera& camera, const PointerRay& ray) {
    if (GameObject* last = level.lastTouchedObject.get(); last && level.HUDobjeto) {
        PlacePieceHud(level, camera, camera.WorldToScreenPoint(last->transform()->position()).xy());
    }
    if (rotating) return;
    Frame(camera);
    const bool held = Input::GetMouseButton(0);
    GameObject* touched = touchedObject.get();
    DragableItem* piece = touched ? touched->GetComponent<DragableItem>() : nullptr;
    if (touched && !piece) touchedObject = touched = nullptr;
    // A pedal pressed by key leaves the building view as the on-screen pedal does.
    if (!touched && !bDragging && level.carController && level.carController->HoriTemp != 0 && level.carInput &&
        !level.carInput->locked) {
        OpenDrivingView();
        return;
    }
    if (held && !touched) {
        Press(level, ray);
    } else if (held) {
        HoldPiece(level, *piece);
    } else if (touched) {
        ReleasePiece(level, *piece);
    } else {
        level.UnlockPedals();
        bDragging = false;
    }
}

void CameraControllerTrack::Press(GameManager& level, const PointerRay& ray) {
    const Vector3 pointer = Input::mousePosition();
    if (!bDragging) {
        // The rotation wheel lingers beside the last piece touched, over whatever lies there:
        // a press on it where another piece lies under it is a press on that piece.
        GameObject* ui = CameraTools::UIUnder(ray, pointer, level.layerUI);
        if (ui && ui->GetComponentInParent<WheelScroll>() && CameraTools::PieceUnder(ray, level.layerObjetos)) ui = nullptr;
        if (ui) {
            if (ui->CompareTag("GasBrake") && level.carInput && !level.carInput->locked) OpenDrivingView();
            return;
        }
    }
    RaycastHit hit;
    const bool picked = ray.Cast(level.layerObjetos, hit, CameraTools::kPointerRayLength);
    if (picked && !bDragging) {
        if (!hit.collider->gameObject()->CompareTag("DraggableItem")) return;
        if (level.HUDobjeto) level.HUDobjeto->transform()->SetPosition(ray.Along(kPickHudShare));
        DragableItem* piece = CameraTools::PieceHit(hit, ray);
        if (!piece) return;
        GameObject* pieceObject = piece->gameObject();
        if (piece->canMove) {
            PlayClip(&AudioList::tapCarga_clip, &AudioList::tapCarga_clip_vol);
            CameraTools::TakeIntoZone(pieceObject, zonaConstrucciones.get());
            piece->Drag = true;
            piece->positionate = true;
            touchedObject = pieceObject;
            level.lastTouchedObject = pieceObject;
            level.LockAll();
        } else {
            piece->SetMatRed();
            touchedObject = pieceObject;
        }
        return;
    }
    if (!picked && !bDragging) {
        bDragging = true;
        oldPos = transform()->position();
        const Camera* camera = PointerRay::MainCamera();
        panOrigin = camera->ScreenToViewportPoint(pointer);
        level.LockPedaks();
    }
    PanStep();
}

void CameraControllerTrack::PanStep() {
    const Camera* camera = PointerRay::MainCamera();
    const Vector3 viewport = camera->ScreenToViewportPoint(Input::mousePosition());
    const Vector3 delta = viewport - panOrigin;
    const float y = ProbeHeight();
    const Vector3 free = _vmFree->transform()->position();
    const Vector3 target{WithinXBounds(oldPos.x - delta.x * panSpeed), y, FreeDepth()};
    _vmFree->transform()->SetPosition(
        SmoothDamp(free, target, smoothSpeedRay, CameraTools::kPanSmoothing, Time::deltaTime()));
}

void CameraControllerTrack::HoldPiece(GameManager& level, DragableItem& piece) {
    // A piece the tractor stands too close to comes within reach only when the tractor
    // backs up: the notice says so (moving the piece would not help).
    if (!piece.canMove) {
        level.backUp = true;
        piece.Drag = false;
        return;
    }
    level.LockAll();
    ShowPieceHud(level, piece);
    startTimeHudDisable = Time::timeAsDouble();
    const Vector3 free = _vmFree->transform()->position();
    float x = free.x;
    const float z = FreeDepth();
    const float y = ProbeHeight();
    const float pointerX = Input::mousePosition().x;
    const float width = static_cast<float>(Screen::width());
    if (pointerX > 0.8f * width || pointerX < 0.2f * width) {
        const float step = pointerX > 0.8f * width ? kEdgeStep : -kEdgeStep;
        x = SmoothDamp(free, {x + step, free.y, free.z}, velocity, kEdgeSmoothing, Time::deltaTime()).x;
    }
    _vmFree->transform()->SetPosition({WithinXBounds(x), y, z});
}

void CameraControllerTrack::ReleasePiece(GameManager& level, DragableItem& piece) {
    piece.Drag = false;
    level.backUp = false;
    level.LockAll();
    if (!piece.overlaping) {
        piece.SetMatNormal();
        level.UnclokAll();
    }
    PlayClip(&AudioList::sueltaCarga_clip, &AudioList::sueltaCarga_clip_vol);
    ShowPieceHud(level, piece);
    touchedObject = nullptr;
}
