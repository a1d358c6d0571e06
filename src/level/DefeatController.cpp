/*
 * Fills the defeat screen and passes its buttons on to GameManager. GameManager sets the face at
 * level start through SetDefeatImage and, on each failure, activates the screen and calls
 * SetDefeatType. The closing_ flag covers the time between Close and the next activation, in which
 * Escape is ignored. None of the ways out changes the level here; each one calls a GameManager
 * operation.
 */
#include "level/DefeatController.h"

#include <string>

#include "level/GameManager.h"
#include "level/PictureAt.h"
#include "localization/SetText.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/animation/Animator.h"
#include "platform/core/Input.h"
#include "platform/render/Sprite.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Image.h"
#include "progression/GeneralManager.h"

namespace {
// The one failure kind whose picture depends on the level and not on the kind alone.
constexpr int kCargoLost = 2;
}

void DefeatController::Describe(Schema<DefeatController>& s) {
    s.Field("image", &DefeatController::image);
    s.Field("animator", &DefeatController::animator);
    s.Field("tipoFallo", &DefeatController::tipoFallo);
    s.Field("textImageFallo", &DefeatController::textImageFallo);
    s.Field("tipoFalloSprite", &DefeatController::tipoFalloSprite);
    s.Field("textFalloSprite", &DefeatController::textFalloSprite);
    s.Field("personajeFailSprite", &DefeatController::personajeFailSprite);
    s.Field("textoDerrota", &DefeatController::textoDerrota);
    s.Operation("SetDefeatImage", &DefeatController::SetDefeatImage);
    s.Operation("SetDefeatType", &DefeatController::SetDefeatType);
    s.Operation("Close", &DefeatController::Close);
    s.Operation("ReloadLevel", &DefeatController::ReloadLevel);
    s.Operation("Disable", &DefeatController::Disable);
    s.Operation("RestartLevel", &DefeatController::RestartLevel);
    s.Operation("LoadMenuPrincipal", &DefeatController::LoadMenuPrincipal);
}

void DefeatController::Awake() { animator = GetComponent<Animator>(); }

// The same object is shown again after a later failure, so the flag of the last closing has to go,
// or Escape would stay dead.
void DefeatController::OnEnable() { closing_ = false; }

void DefeatController::Update() {
    if (!closing_ && Input::GetKeyDown(KeyCode::Escape) && !AdPlaceholder::IsAnyOpen()) LoadMenuPrincipal();
}

void DefeatController::SetDefeatImage() {
    const GeneralManager* general = GeneralManager::Instance.get();
    if (!general || !general->_currentQuest || !image) return;
    // When no picture is found for the character, the one set in the scene stays.
    if (auto face = PictureAt(personajeFailSprite, general->_currentQuest->idCharacter)) image->sprite = face;
}

// For kind 2 the main picture comes from the cargo list, while the text picture and the text
// "fallo_2" still go by the kind.
void DefeatController::SetDefeatType(int i) {
    if (tipoFallo) {
        if (i != kCargoLost) {
            if (auto picture = PictureAt(tipoFalloSprite, i)) tipoFallo->sprite = picture;
        } else if (GeneralManager::Instance && GameManager::Instance) {
            // Lost cargo shows the level's own cargo.
            if (auto picture = PictureAt(GeneralManager::Instance->cargamentosSprite, GameManager::Instance->CargamentType)) {
                tipoFallo->sprite = picture;
            }
        }
    }
    if (textImageFallo) {
        if (auto picture = PictureAt(textFalloSprite, i)) textImageFallo->sprite = picture;
    }
    if (textoDerrota) {
        textoDerrota->textCode = "fallo_" + std::to_string(i);
        textoDerrota->CheckAndChangeText();
    }
}

void DefeatController::Close() {
    closing_ = true;
    if (animator) animator->SetTrigger("CloseTrigger");
}

// Does not load the scene again: it retries from the last checkpoint, or from the start when none
// was reached.
void DefeatController::ReloadLevel() {
    if (GameManager::Instance) GameManager::Instance->ResetToCheckpoint();
}

void DefeatController::Disable() { gameObject()->SetActive(false); }

// GameManager calls back into Close on this screen during the restart.
void DefeatController::RestartLevel() {
    if (GameManager::Instance) GameManager::Instance->ResetToInitialPoint();
}

void DefeatController::LoadMenuPrincipal() {
    if (GameManager::Instance) GameManager::Instance->ReturnMenuPrincipal();
}
