#include "cameras/ConstructionShortcuts.h"

#include "cameras/CameraController.h"
#include "cameras/CameraControllerTrack.h"
#include "construction/DragableItem.h"
#include "construction/MoveHistory.h"
#include "level/GameManager.h"
#include "platform/core/Input.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"

void ConstructionShortcuts::Describe(Schema<ConstructionShortcuts>& s) {
    s.Field("turnStep", &ConstructionShortcuts::turnStep);
}

// The level camera is looked for first. Without either camera the answer is false and held keeps
// the caller's value.
bool ConstructionShortcuts::Building(bool& held) const {
    if (const auto* track = GetComponent<CameraControllerTrack>()) {
        held = static_cast<bool>(track->touchedObject);
        return !track->inGame;
    }
    if (const auto* free = GetComponent<CameraController>()) {
        held = static_cast<bool>(free->touchedObject);
        return !free->inGame;
    }
    return false;
}

DragableItem* ConstructionShortcuts::SelectedPiece(GameManager& level) const {
    GameObject* selected = level.lastTouchedObject.get();
    return selected ? selected->GetComponent<DragableItem>() : nullptr;
}

void ConstructionShortcuts::Turn(GameManager& level, DragableItem& piece, float degrees, bool held) {
    // Recorded before the angle changes, so the history gets the piece as it was. Turns made
    // during a hold add no entry of their own.
    if (!held) {
        if (MoveHistory* history = MoveHistory::Instance.get()) history->Record(piece);
    }
    // 350 degrees plus 15 makes 365, which passes through Clamp0360 first. Beginning and ending in
    // one call makes each step a complete rotation.
    level.Rotating(GameManager::Clamp0360(piece.transform()->eulerAngles().z + degrees));
    level.EndRotating();
}

void ConstructionShortcuts::Update() {
    GameManager* level = GameManager::Instance.get();
    bool held = false;
    if (!level || level->gameEnded || !Building(held)) return;
    // The free construction camera keeps its own selection; the level's follows it
    // (the turns and the range band act on the level's).
    if (const auto* free = GetComponent<CameraController>()) level->lastTouchedObject = free->lastTouchedObject;
    const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    // Undo is a shortcut named by its letter (Ctrl+Z is Ctrl and the key printed Z); the
    // turning keys go by their place.
    const bool undo = Input::GetKeyDownByLetter(KeyCode::U) || (control && Input::GetKeyDownByLetter(KeyCode::Z));
    if (!held && undo) {
        if (MoveHistory* history = MoveHistory::Instance.get()) history->Undo();
        return;
    }
    float turn = Input::mouseScrollDelta().y * turnStep;
    if (Input::GetKeyDown(KeyCode::Q)) turn += turnStep;
    if (Input::GetKeyDown(KeyCode::E)) turn -= turnStep;
    if (turn == 0) return;
    // A piece out of reach (the vehicle on or near it) stays as it is.
    if (DragableItem* piece = SelectedPiece(*level); piece && piece->isActiveAndEnabled() && piece->canMove) {
        Turn(*level, *piece, turn, held);
    }
}
