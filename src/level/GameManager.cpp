/*
 * Runs one level from loading to victory, defeat or exit. Awake loads the cargo prefab, Start
 * reads the quest and locks the level, and PlayGame, called 0.2 seconds later, unlocks it, starts
 * the clock and stores the first vehicle copy. From then on canWin, canLose and gameEnded decide
 * which events still count: checkpoints renew the stored copy, NotifyBroke shows the defeat screen
 * and Victoria ends the run. Both restarts to a stored copy go through SwapIn, which replaces the
 * vehicle object, so references to the old one are renewed there.
 */
#include "level/GameManager.h"

#include <cmath>
#include <string>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "cameras/CameraControllerTrack.h"
#include "construction/DragableItem.h"
#include "construction/MyExtensions.h"
#include "level/CheckPointTrigger.h"
#include "level/DefeatController.h"
#include "level/GameHudController.h"
#include "level/VictoryController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/render/VirtualCamera.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/schema/Schema.h"
#include "progression/GeneralManager.h"
#include "vehicle/CarController.h"
#include "vehicle/CarInput.h"

namespace {
// Either singleton can be null; callers test both before playing, since the clips and volumes come
// from one and the playback from the other.
AudioManager* Audio() { return AudioManager::Instance.get(); }
const AudioList* Clips() { return AudioList::instance.get(); }

void StopSource(Ref<AudioSource>& source) {
    if (source && Audio()) Audio()->StopSound(source.get());
}
}  // namespace

void GameManager::Describe(Schema<GameManager>& s) {
    using G = GameManager;
    s.Field("ZonaConstrucciones", &G::ZonaConstrucciones);
    s.Field("carController", &G::carController);
    s.Field("startPoint", &G::startPoint);
    s.Field("endPoint", &G::endPoint);
    s.Field("minX", &G::minX);
    s.Field("maxX", &G::maxX);
    s.Field("minY", &G::minY);
    s.Field("maxY", &G::maxY);
    s.Field("layerMaskCol", &G::layerMaskCol);
    s.Field("layerObjetos", &G::layerObjetos);
    s.Field("layerUI", &G::layerUI);
    s.Field("layerConst", &G::layerConst);
    s.Field("pieceColors", &G::pieceColors);
    s.Field("HUDobjeto", &G::HUDobjeto);
    s.Field("_HUD", &G::_HUD);
    s.Field("lastTouchedObject", &G::lastTouchedObject);
    s.Field("rotValue", &G::rotValue);
    s.Field("carInput", &G::carInput);
    s.Field("cameraControllerTrack", &G::cameraControllerTrack);
    s.Field("tryLoadHint", &G::tryLoadHint);
    s.Field("_gameHudController", &G::_gameHudController);
    s.Field("victoryMenu", &G::victoryMenu);
    s.Field("failHud", &G::failHud);
    s.Field("_checkpointList", &G::_checkpointList);
    s.Field("_player", &G::_player);
    s.Field("checkpointClone", &G::checkpointClone);
    s.Field("initialClone", &G::initialClone);
    s.Field("checkPointnum", &G::checkPointnum);
    s.Field("checkpointCargo", &G::checkpointCargo);
    s.Field("startingCargamento", &G::startingCargamento);
    s.Field("cargamentoInst", &G::cargamentoInst);
    s.Field("cargamento", &G::cargamento);
    s.Field("canLose", &G::canLose);
    s.Field("started", &G::started);
    s.Field("canWin", &G::canWin);
    s.Field("hasTime", &G::hasTime);
    s.Field("startTime", &G::startTime);
    s.Field("time", &G::time);
    s.Field("CargamentType", &G::CargamentType);
    s.Field("requiredCargament", &G::requiredCargament);
    s.Field("timeToBeat", &G::timeToBeat);
    s.Field("endCargament", &G::endCargament);
    s.Field("particulasInst", &G::particulasInst);
    s.Field("humoObjeto", &G::humoObjeto);
    s.Field("ass", &G::ass);
    s.Field("moveBack", &G::moveBack);
    s.Field("backUp", &G::backUp);
    s.Field("victoryMus", &G::victoryMus);
    s.Field("soundPocotiempo", &G::soundPocotiempo);
    s.Field("fromCheck", &G::fromCheck);
    s.Field("gameEnded", &G::gameEnded);
    // PlayGame, OpenVictoria, ResetByPos and ResetPiezas are also named as strings in the Invoke
    // calls below, so a rename has to reach those too.
    s.Operation("PlayGame", &G::PlayGame);
    s.Operation("ResetGame", &G::ResetGame);
    s.Operation("LockAll", &G::LockAll);
    s.Operation("UnclokAll", &G::UnclokAll);
    s.Operation("LockPedaks", &G::LockPedaks);
    s.Operation("UnlockPedals", &G::UnlockPedals);
    // StartRotating, CreateCheckpointClone and Victoria return values; they are registered through
    // separate members ending in Operation, while the other entries bind the method itself.
    s.Operation("StartRotating", &G::StartRotatingOperation);
    s.Operation("Rotating", &G::Rotating);
    s.Operation("EndRotating", &G::EndRotating);
    s.Operation("CleanUp", &G::CleanUp);
    s.Operation("CreateCheckpointClone", &G::CreateCheckpointCloneOperation);
    s.Operation("CreateInitialCheckPoint", &G::CreateInitialCheckPoint);
    s.Operation("ResetToCheckpoint", &G::ResetToCheckpoint);
    s.Operation("ResetToInitialPoint", &G::ResetToInitialPoint);
    s.Operation("ResetPiezas", &G::ResetPiezas);
    s.Operation("ResetByPos", &G::ResetByPos);
    s.Operation("Victoria", &G::VictoriaOperation);
    s.Operation("FreezeAll", &G::FreezeAll);
    s.Operation("OpenVictoria", &G::OpenVictoria);
    s.Operation("ReloadLevel", &G::ReloadLevel);
    s.Operation("ReturnMenuPrincipal", &G::ReturnMenuPrincipal);
    s.Operation("RealRewardUser", &G::RealRewardUser);
}

// ---------------------------------------------------------------- creation and start

void GameManager::Awake() {
    // Set first, so that whatever looks the controller up from here on finds this level's one.
    Instance = this;
    MyExtensions::Shuffle(pieceColors);
    humoObjeto = SceneManager::LoadPrefab("Particles/HumoObjeto");
    GeneralManager* general = GeneralManager::Instance.get();
    if (general && general->_currentQuest) CargamentType = general->_currentQuest->cargoType;
    // A level started on its own (no quest opened) keeps the scene's cargo type, so a
    // test track or a scene under construction still plays with its cargo.
    cargamentoInst = SceneManager::LoadPrefab("Cargamentos/" + std::to_string(CargamentType));
    _gameHudController = GameObject::FindObjectOfType<GameHudController>();
}

void GameManager::Start() {
    // Values for a level without a quest: 8 pieces required and no time limit.
    requiredCargament = 8;
    hasTime = false;
    GeneralManager* general = GeneralManager::Instance.get();
    if (general && general->_currentQuest) {
        const Quest& quest = *general->_currentQuest;
        requiredCargament = quest.cargoToPass;
        // A quest time of 0 or less means no limit: hasTime stays false and the HUD leaves its
        // timers alone.
        if (quest.timeToQuest > 0) {
            timeToBeat = static_cast<float>(quest.timeToQuest);
            hasTime = true;
        }
    }
    // Objects listed after this one in the scene are not active yet at creation.
    if (!_gameHudController) _gameHudController = GameObject::FindObjectOfType<GameHudController>();
    // Pedals and pieces stay locked until PlayGame calls UnclokAll.
    LockAll();
    if (DefeatController* defeat = Defeat()) defeat->SetDefeatImage();
    // Has to be found before PlayGame runs, because the first vehicle copy is made from it.
    _player = GameObject::FindWithTag("Player");
    Invoke("PlayGame", 0.2f);
}

void GameManager::Update() {
    if (!started || gameEnded) return;
    time = timeToBeat - static_cast<float>(Time::timeAsDouble() - startTime);
    // soundPocotiempo lets the warning sound once per stretch: with a limit of 60 it plays when 40
    // seconds are gone. A new checkpoint and both restarts clear it.
    if (Audio() && Clips() && time <= 20 && !soundPocotiempo) {
        soundPocotiempo = true;
        Audio()->PlaySound(Clips()->pocoTiempo_clip, Clips()->pocoTiempo_clip_vol);
    }
}

// ---------------------------------------------------------------- play

void GameManager::PlayGame() {
    if (Audio() && Clips()) {
        const AudioList& c = *Clips();
        // The looping source is kept so that a defeat, the victory screen or leaving for the menu
        // can stop it.
        ass = Audio()->PlayLoopingSound(c.ambiente_clip, c.ambiente_clip_vol);
        Audio()->PlaySound(c.arranqueTranctor_clip, c.arranqueTranctor_clip_vol);
        Audio()->PlayMusic(c.levelmusic_music, c.levelmusic_music_vol);
    }
    // canWin admits the goal and checkpoints, canLose admits failures, and started lets Update and
    // the HUD timers run.
    canWin = canLose = started = true;
    startTime = Time::timeAsDouble();
    UnclokAll();
    for (DragableItem* piece : PieceItems()) piece->EnablePlay();
    if (carController) {
        carController->PlayCar();
        // Taken as the run begins, so a restart from the start returns the vehicle to this state.
        CreateInitialCheckPoint();
        cargamento = carController->cargamentoParent ? carController->cargamentoParent->transform() : nullptr;
    }
}

// Puts the present vehicle back through ResetCar, where the two restarts further down swap in a
// stored copy.
void GameManager::ResetGame() {
    if (carController) carController->ResetCar();
    if (cameraControllerTrack) cameraControllerTrack->ResetCamera();
    PlayGame();
}

// ---------------------------------------------------------------- locking

Vector3 GameManager::KeepOutPoint() const {
    // Follows the vehicle wherever it is now; the start point serves only while there is no
    // vehicle.
    if (carController) return carController->transform()->position();
    return startPoint ? startPoint->position() : Vector3{};
}

// Built anew on each call from the direct children of the construction zone, so added or removed
// pieces show up in the next call. The pointers own nothing and should not be kept.
std::vector<GameObject*> GameManager::Pieces() const {
    std::vector<GameObject*> out;
    if (!ZonaConstrucciones) return out;
    for (Transform* child : ZonaConstrucciones->transform()->children()) out.push_back(child->gameObject());
    return out;
}

std::vector<DragableItem*> GameManager::PieceItems() const {
    std::vector<DragableItem*> out;
    for (GameObject* piece : Pieces()) {
        if (auto* item = piece->GetComponent<DragableItem>()) out.push_back(item);
    }
    return out;
}

// One overlapping piece is enough for true, and then UnclokAll and UnlockPedals change nothing.
bool GameManager::AnyPieceOverlaps() const {
    for (const DragableItem* piece : PieceItems()) {
        if (piece->overlaping) return true;
    }
    return false;
}

// Locks without conditions, unlike UnclokAll, which may refuse.
void GameManager::LockAll() {
    if (carInput) carInput->LockPedals();
    for (DragableItem* piece : PieceItems()) {
        if (piece->_rb) piece->_rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    }
}

// All or nothing at the start: with one overlap, no piece is freed and the pedals keep their
// state. A held piece is only passed over, and the pedals are still unlocked.
void GameManager::UnclokAll() {
    if (AnyPieceOverlaps()) return;
    for (DragableItem* piece : PieceItems()) {
        // A held piece stays as the hold made it: a ghost that only the drag moves. Made
        // solid and free here (its own turn ending frees the level), it was pushed by
        // what it lay against, out of the range its drag keeps it in.
        if (piece->Drag) continue;
        if (piece->_rb) piece->_rb->SetConstraints(RigidbodyConstraints2D::None);
        if (piece->_col) piece->_col->SetIsTrigger(false);
        piece->ActivateLinearDrag();
        // Comes after the constraints are lifted: a sleeping body is not simulated, so a freed
        // piece could otherwise hang where it was frozen.
        if (piece->_rb) piece->_rb->WakeUp();
    }
    if (carInput) carInput->UnlockPedals();
}

// Pedals only; the pieces keep their constraints.
void GameManager::LockPedaks() {
    if (carInput) carInput->LockPedals();
}

void GameManager::UnlockPedals() {
    if (AnyPieceOverlaps()) return;
    if (carInput) carInput->UnlockPedals();
}

// ---------------------------------------------------------------- rotation of the selected piece

float GameManager::StartRotating() {
    // The camera flag is set even when no piece has been touched; the angle returned is then 0.
    if (cameraControllerTrack) cameraControllerTrack->rotating = true;
    if (!lastTouchedObject) return 0;
    return Clamp0360(lastTouchedObject->transform()->eulerAngles().z);
}

void GameManager::Rotating(float f) {
    if (cameraControllerTrack) {
        // Renewed on every call, so whatever the camera controller measures from this time starts
        // over with each turn.
        cameraControllerTrack->startTimeHudDisable = Time::timeAsDouble();
        cameraControllerTrack->rotating = true;
    }
    if (!lastTouchedObject) return;
    if (auto* piece = lastTouchedObject->GetComponent<DragableItem>()) piece->RotatePieza(f);
}

void GameManager::EndRotating() {
    // Cleared before the piece is looked for, so the camera leaves rotation even if the piece is
    // gone.
    if (cameraControllerTrack) cameraControllerTrack->rotating = false;
    if (!lastTouchedObject) return;
    if (auto* piece = lastTouchedObject->GetComponent<DragableItem>()) piece->EndRotation();
}

// Ends only the camera's rotation state and leaves the selected piece alone, which EndRotating
// does not.
void GameManager::CleanUp() {
    if (cameraControllerTrack) cameraControllerTrack->rotating = false;
}

float GameManager::Clamp0360(float eulerAngles) {
    // Rounding up brings the angle to between -360 and 0, and the next step lifts negatives into
    // the range from 0 up to 360. For 90, c is 1, r is -270 and the result 90; for -90, c is 0 and
    // the result 270; 360 gives 0.
    const float c = std::ceil(eulerAngles / 360.f);
    float r = eulerAngles - c * 360.f;
    if (r < 0) r += 360.f;
    return r;
}

// ---------------------------------------------------------------- failure and win

void GameManager::NotifyBroke(float /*time*/, int breakType) {
    // Victoria clears canLose, so a failure reported after the win is ignored.
    if (!canLose) return;
    StopSource(ass);
    // Closes the goal and the checkpoints: Victoria and CreateCheckpointClone refuse until a
    // restart sets it again.
    canWin = false;
    if (failHud) {
        // A screen still playing its closing animation from a restart would hide itself
        // at the end of it: shown anew, it opens from the start.
        if (failHud->activeSelf()) failHud->SetActive(false);
        // Activation runs DefeatController::OnEnable, which makes Escape work again on a screen
        // closed before.
        failHud->SetActive(true);
    }
    if (_HUD) _HUD->SetActive(false);
    if (carController) carController->StopMotors();
    if (DefeatController* defeat = Defeat()) defeat->SetDefeatType(breakType);
    if (carController) carController->StopCarSound();
    // The defeat music goes with the defeat screen. A scene without one (free
    // building, where the round arrow puts the tractor back) keeps its music:
    // a lament with nothing shown would only puzzle.
    if (failHud && Audio() && Clips()) {
        Audio()->StopMusic(true);
        Audio()->PlaySound(Clips()->defeat_music, Clips()->defeat_music_vol);
    }
}

bool GameManager::Victoria() {
    // Only the first entry into the goal wins: a vehicle rolling back and in again
    // must not freeze, score and open the victory screen a second time.
    if (!canWin || gameEnded) return false;
    FreezeAll();
    gameEnded = true;
    if (_HUD) _HUD->SetActive(false);
    if (carController) {
        // Counted at the moment of the win; OpenVictoria runs two seconds later and scores this
        // number, whatever the cargo does meanwhile.
        endCargament = carController->cargoCount;
        carController->StopCarSound();
        carController->StopMotors();
    }
    if (Audio() && Clips()) {
        Audio()->StopMusic(true);
        Audio()->PlaySound(Clips()->victory_clip, Clips()->victory_clip_vol);
    }
    // The wait before the victory screen must not turn into a defeat.
    canLose = false;
    Invoke("OpenVictoria", 2);
    return true;
}

// Freezes the vehicle only; the construction pieces are not touched.
void GameManager::FreezeAll() {
    if (carController) carController->ECHOESTHREEFREEEZE();
}

void GameManager::OpenVictoria() {
    // The ambience plays on through the two seconds after the win and ends here.
    StopSource(ass);
    if (victoryMenu) {
        victoryMenu->SetActive(true);
        if (auto* victory = victoryMenu->GetComponent<VictoryController>()) victory->SetVictory(CargamentType, endCargament);
    }
    if (Audio() && Clips()) {
        Audio()->StopMusic(true);
        // Kept so that ReturnMenuPrincipal can stop it.
        victoryMus = Audio()->PlaySound(Clips()->victory_music, Clips()->victory_music_vol);
    }
}

// ---------------------------------------------------------------- vehicle copies and restarts

void GameManager::CreateInitialCheckPoint() {
    if (!_player) return;
    GameObject* copy = Instantiate(_player.get());
    // Inactive, the copy takes no part in the level until SwapIn activates it.
    copy->SetActive(false);
    copy->name = "CLON";
    initialClone = copy;
}

bool GameManager::CreateCheckpointClone() {
    // After a failure the vehicle may still roll into a checkpoint; no stretch begins then, and
    // the earlier copy stays.
    if (!canWin) return false;
    tryLoadHint = true;
    // Only the copy of the latest checkpoint is kept.
    if (checkpointClone) Destroy(checkpointClone.get());
    checkpointClone = nullptr;
    if (_player) {
        GameObject* copy = Instantiate(_player.get());
        copy->SetActive(false);
        checkpointClone = copy;
    }
    // Counts checkpoints reached and so names the running stretch: 0 before the first, 1 after it.
    // The HUD picks hints and timers by it.
    checkPointnum += 1;
    checkpointCargo = carController ? carController->cargoCount : 0;
    // Each stretch gets the full time limit again.
    startTime = Time::timeAsDouble();
    soundPocotiempo = false;
    return true;
}

void GameManager::StartAmbienceIfGone() {
    // A defeat stops the ambience, while a restart from the pause panel can find it still held;
    // the test keeps a second loop from being laid over the first.
    if (ass || !Audio() || !Clips()) return;
    ass = Audio()->PlayLoopingSound(Clips()->ambiente_clip, Clips()->ambiente_clip_vol);
}

// Puts the stored copy into play as _player, destroys the old vehicle and refills copy, passed by
// reference, with a new inactive duplicate for the next restart. With an empty copy it only closes
// the pause panel and sets the clock running; the present vehicle stays.
void GameManager::SwapIn(Ref<GameObject>& copy, Restart kind) {
    if (_gameHudController && _gameHudController->pauseHud) _gameHudController->pauseHud->SetActive(false);
    Time::SetTimeScale(1);
    if (!copy) return;
    GameObject* next = copy.get();
    if (_player) Destroy(_player.get());
    _player = next;
    // Duplicated before the cargo is reloaded and the vehicle activated. Taken later, the copy
    // would carry the changes of this run into the next restart.
    GameObject* fresh = Instantiate(next);
    fresh->SetActive(false);
    copy = fresh;

    // The vehicle is still inactive at this point, hence the argument that includes inactive
    // objects.
    carController = next->GetComponentInChildren<CarController>(true);
    if (carController) carController->StopMotors();
    // Without this the pedals would still refer to the vehicle just destroyed.
    if (carInput) carInput->carController = carController;

    if (kind == Restart::Checkpoint) {
        if (carController) carController->ReloadCargamento();
    } else if (carController && carController->cargamentoParent) {
        cargamento = carController->cargamentoParent->transform();
    } else {
        cargamento = nullptr;
    }

    if (carController) startPoint = carController->transform();
    if (cameraControllerTrack) cameraControllerTrack->ResetCamera();
    // Activated only now, so that what runs on activation meets the new vehicle in carController,
    // carInput and startPoint.
    next->SetActive(true);
    if (cameraControllerTrack && cameraControllerTrack->_vmGame && carController) {
        cameraControllerTrack->_vmGame->Follow = carController->transform();
    }
}

// Retries the running stretch: checkPointnum stays and the time starts over. Before the first
// checkpoint there is no checkpoint copy, so it goes on to ResetToInitialPoint with fromCheck set.
void GameManager::ResetToCheckpoint() {
    StartAmbienceIfGone();
    if (Audio() && Clips()) Audio()->PlayMusic(Clips()->levelmusic_music, Clips()->levelmusic_music_vol);
    soundPocotiempo = false;
    startTime = Time::timeAsDouble();
    canLose = canWin = true;
    if (failHud) failHud->SetActive(false);
    if (_HUD) _HUD->SetActive(true);
    // Asks carInput directly and so passes by the overlap test in UnlockPedals.
    if (carInput) carInput->UnlockPedals();
    if (checkPointnum != 0) {
        SwapIn(checkpointClone, Restart::Checkpoint);
        Invoke("ResetByPos", 0.1f);
        return;
    }
    fromCheck = true;
    ResetToInitialPoint();
}

void GameManager::ResetToInitialPoint() {
    StartAmbienceIfGone();
    soundPocotiempo = false;
    if (Audio() && Clips()) Audio()->PlayMusic(Clips()->levelmusic_music, Clips()->levelmusic_music_vol);
    startTime = Time::timeAsDouble();
    canLose = canWin = true;
    // A run from the start has to be able to reach every checkpoint anew; a checkpoint restart
    // leaves the reached ones switched off.
    ResetCheckpoints();
    if (DefeatController* defeat = Defeat()) {
        defeat->Close();  // its closing animation hides it
    } else if (failHud) {
        failHud->SetActive(false);
    }
    if (_HUD) _HUD->SetActive(true);
    if (carInput) carInput->UnlockPedals();
    SwapIn(initialClone, Restart::Initial);
    // Set before the delayed ResetByPos reads it, which then passes x = 0.
    checkPointnum = 0;
    // "Try again" before any checkpoint keeps the pieces as the run left them, as a
    // checkpoint restart does: only those the tractor cannot reach go back.
    if (fromCheck) {
        fromCheck = false;
        Invoke("ResetByPos", 0.1f);
    } else {
        Invoke("ResetPiezas", 0.1f);
    }
}

void GameManager::ResetCheckpoints() {
    if (!_checkpointList) return;
    for (Transform* child : _checkpointList->transform()->children()) {
        if (auto* checkpoint = child->gameObject()->GetComponent<CheckPointTrigger>()) checkpoint->ResetAnim();
        // A checkpoint without children has no mark to hide, and GetChild(0) would find nothing.
        if (child->childCount() > 0) child->GetChild(0)->gameObject()->SetActive(false);
    }
}

void GameManager::ResetPiezas() {
    for (DragableItem* piece : PieceItems()) piece->ResetPositionAndRotation();
}

void GameManager::ResetByPos() {
    float x = 0;
    // checkPointnum counts from one and the children from zero: at 2 the x of child 1 is used,
    // which relies on the list following the order of the track. With 0, or a number beyond the
    // list, x stays 0.
    if (_checkpointList && checkPointnum > 0 && checkPointnum <= _checkpointList->transform()->childCount()) {
        x = _checkpointList->transform()->GetChild(checkPointnum - 1)->position().x;
    }
    for (DragableItem* piece : PieceItems()) piece->ResetPositionAndRotationByPos(x);
}

// ---------------------------------------------------------------- leaving

void GameManager::ReloadLevel() {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return;
    // A negative index cannot be loaded by number, so such a scene is loaded by its name.
    if (scene->buildIndex() >= 0) {
        SceneManager::LoadScene(scene->buildIndex());
    } else {
        SceneManager::LoadScene(scene->name());
    }
}

// Ambience, victory music and vehicle sound are stopped one by one before the scene changes. The
// time scale is left to the caller.
void GameManager::ReturnMenuPrincipal() {
    StopSource(ass);
    StopSource(victoryMus);
    if (carController) carController->StopCarSound();
    SceneManager::LoadScene("MenuPrincipal");
}

// The entry for the ad controller's reward; the HUD opens the hint and stops the clock.
void GameManager::RealRewardUser() {
    if (_gameHudController) _gameHudController->RealRewardUser();
}

// Null when there is no defeat screen or it lacks the component, so each caller tests the result.
DefeatController* GameManager::Defeat() const { return failHud ? failHud->GetComponent<DefeatController>() : nullptr; }
