/*
 * Fills the victory screen and leads the player out of it. SetVictory completes the current quest,
 * reads the character's stored hearts, sets pictures and texts and opens the first panel. The
 * heart count it leaves in numCorazones then steers everything after: below ten, moving on returns
 * to the main menu; from ten up, it opens the second panel. SetVictory must therefore run before
 * the panel steps, which other code reaches through the bound operations and Escape reaches
 * through Update.
 */
#include "level/VictoryController.h"

#include <algorithm>
#include <string>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "level/GameManager.h"
#include "level/PictureAt.h"
#include "localization/SetText.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/animation/Animator.h"
#include "platform/core/Input.h"
#include "platform/object/Transform.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progression/GeneralManager.h"

namespace {
// Ten hearts make a best friend.
constexpr int kBestFriendHearts = 10;

// Lets a scene leave out optional objects: an unset reference is skipped.
void ShowIfSet(const Ref<GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

void VictoryController::Describe(Schema<VictoryController>& s) {
    s.Field("panel1", &VictoryController::panel1);
    s.Field("panel2", &VictoryController::panel2);
    s.Field("granjeroImg", &VictoryController::granjeroImg);
    s.Field("textFelicitacion", &VictoryController::textFelicitacion);
    s.Field("noTimeGO", &VictoryController::noTimeGO);
    s.Field("cargoNoTimeImage", &VictoryController::cargoNoTimeImage);
    s.Field("cargoLogradoNotimeText", &VictoryController::cargoLogradoNotimeText);
    s.Field("heartToRepositionate", &VictoryController::heartToRepositionate);
    s.Field("heartProgress", &VictoryController::heartProgress);
    s.Field("numCorazones", &VictoryController::numCorazones);
    s.Field("_anim", &VictoryController::_anim);
    s.Field("particula", &VictoryController::particula);
    s.Field("confetti", &VictoryController::confetti);
    s.Operation("ShowMensaje", &VictoryController::ShowMensaje);
    s.Operation("HideMensaje", &VictoryController::HideMensaje);
    s.Operation("ShowFinal", &VictoryController::ShowFinal);
    s.Operation("HideFinal", &VictoryController::HideFinal);
    s.Operation("SetUp", &VictoryController::SetUp);
    s.Operation("ReloadLevel", &VictoryController::ReloadLevel);
    s.Operation("LoadMenuPrincipal", &VictoryController::LoadMenuPrincipal);
    s.Operation("GoNextPanel", &VictoryController::GoNextPanel);
    s.Operation("IfBFFGoNextPanel", &VictoryController::IfBFFGoNextPanel);
    s.Operation("PlayCorazonSound", &VictoryController::PlayCorazonSound);
    s.Operation("ShowParticle", &VictoryController::ShowParticle);
    s.Operation("EnableParticle", &VictoryController::EnableParticle);
}

void VictoryController::Awake() { _anim = GetComponent<Animator>(); }

void VictoryController::Update() {
    // While an ad is open, Escape is ignored here, so one key press can't also move the victory
    // screen on.
    if (!Input::GetKeyDown(KeyCode::Escape) || AdPlaceholder::IsAnyOpen()) return;
    // With ten hearts or more, the first Escape opens the second panel and the next one leaves for
    // the menu.
    if (panel2 && panel2->activeSelf()) {
        LoadMenuPrincipal();
    } else {
        GoNextPanel();
    }
}

void VictoryController::SetVictory(int cargoType, int cargoLogrado) {
    if (textFelicitacion) {
        // The text key is built from the cargo type: type 2 gives "f_2".
        textFelicitacion->textCode = "f_" + std::to_string(cargoType);
        textFelicitacion->CheckAndChangeText();
    }
    numCorazones = 0;
    GeneralManager* general = GeneralManager::Instance.get();
    const Quest* quest = general ? general->_currentQuest : nullptr;
    if (quest) {
        // Completion comes before the hearts are read, so a change it makes to the stored count
        // shows on this screen. The quest pointer is used again afterwards, so CompleteQuest must
        // leave that Quest alive.
        general->CompleteQuest();
        if (auto portrait = PictureAt(general->personajeSquareSprite, quest->idCharacter); portrait && granjeroImg) {
            granjeroImg->sprite = portrait;
        }
        const int character = quest->idCharacter;
        // A character index outside the list leaves numCorazones at 0, which later sends
        // GoNextPanel to the menu.
        if (character >= 0 && static_cast<size_t>(character) < general->personajePlayerP.size()) {
            numCorazones = PlayerPrefs::GetInt(general->personajePlayerP[static_cast<size_t>(character)], 0);
        }
        // Sibling indices start at 0, so 3 hearts put the object at index 2. The guard keeps a
        // count of 0 from giving -1.
        if (heartToRepositionate && numCorazones > 0) {
            heartToRepositionate->transform()->SetSiblingIndex(numCorazones - 1);
        }
        ShowHearts(numCorazones);
        ShowIfSet(noTimeGO, true);
        if (auto picture = PictureAt(general->cargamentosSprite, cargoType); picture && cargoNoTimeImage) {
            cargoNoTimeImage->sprite = picture;
        }
    } else {
        // Played without a quest: nothing to complete, and the screen ends as for a best friend.
        numCorazones = kBestFriendHearts;
        ShowIfSet(noTimeGO, true);
    }
    if (cargoLogradoNotimeText) cargoLogradoNotimeText->text = std::to_string(cargoLogrado);
    ShowMensaje();
    // Without an animator just the flag is skipped; GoNextPanel tests numCorazones itself and
    // still opens the second panel.
    if (numCorazones >= kBestFriendHearts && _anim) _anim->SetBool("isBff", true);
}

void VictoryController::ShowHearts(int count) {
    if (!heartProgress) return;
    Transform* row = heartProgress->transform();
    // Each slot stays visible and only its first child is switched: a count of 3 lights slots 0 to
    // 2 and turns the rest off. Slots without a child are passed over, and a count beyond the row
    // simply lights them all.
    for (int i = 0; i < row->childCount(); ++i) {
        Transform* slot = row->GetChild(i);
        if (slot->childCount() > 0) slot->GetChild(0)->gameObject()->SetActive(i < count);
    }
}

void VictoryController::ShowMensaje() { ShowIfSet(panel1, true); }
void VictoryController::HideMensaje() { ShowIfSet(panel1, false); }
void VictoryController::ShowFinal() { ShowIfSet(panel2, true); }
void VictoryController::HideFinal() { ShowIfSet(panel2, false); }
void VictoryController::SetUp() { ShowMensaje(); }

void VictoryController::ReloadLevel() {
    if (GameManager::Instance) GameManager::Instance->ReloadLevel();
}

void VictoryController::LoadMenuPrincipal() {
    if (GameManager::Instance) GameManager::Instance->ReturnMenuPrincipal();
}

// Also the route Escape takes from the first panel.
void VictoryController::GoNextPanel() {
    if (numCorazones < kBestFriendHearts) {
        LoadMenuPrincipal();
        return;
    }
    OpenSecondPanel();
}

// Below ten hearts this does nothing, where GoNextPanel would leave for the menu, so it suits a
// step that must not end the screen.
void VictoryController::IfBFFGoNextPanel() {
    if (numCorazones >= kBestFriendHearts) OpenSecondPanel();
}

// Activating panel2 also changes what Escape does, since Update checks that panel's own active
// flag.
void VictoryController::OpenSecondPanel() {
    if (_anim) _anim->SetTrigger("nextPanel");
    ShowFinal();
    HideMensaje();
}

void VictoryController::PlayCorazonSound() {
    if (AudioManager::Instance && AudioList::instance) {
        AudioManager::Instance->PlaySound(AudioList::instance->corazon_clip, AudioList::instance->corazon_clip_vol);
    }
}

void VictoryController::ShowParticle() { ShowIfSet(particula, true); }
void VictoryController::EnableParticle() { ShowIfSet(confetti, true); }
