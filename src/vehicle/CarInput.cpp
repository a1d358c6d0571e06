#include "vehicle/CarInput.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "level/GameHudController.h"
#include "level/GameManager.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assert.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/math/Color.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Image.h"
#include "vehicle/CarController.h"
#include "vehicle/SmoothDamp.h"

namespace {
// Faster than this (world units per second, forwards) the brake brakes audibly
// instead of revving into reverse.
constexpr float kBrakeSoundSpeed = 8;
constexpr float kFadeTime = 1;
constexpr float kLockedAlpha = 0.5f;
constexpr KeyCode kGasKeys[] = {KeyCode::RightArrow, KeyCode::D};
constexpr KeyCode kBrakeKeys[] = {KeyCode::LeftArrow, KeyCode::A};
}  // namespace

void CarInput::Describe(Schema<CarInput>& s) {
    s.Field("carController", &CarInput::carController);
    s.Field("PauseMenu", &CarInput::PauseMenu);
    s.Field("canLaunchGas", &CarInput::canLaunchGas);
    s.Field("cancelGasTrigger", &CarInput::cancelGasTrigger);
    s.Field("gasImg", &CarInput::gasImg);
    s.Field("brakeImg", &CarInput::brakeImg);
    s.Field("brakeAS", &CarInput::brakeAS);
    s.Field("gasAS", &CarInput::gasAS);
    s.Field("locked", &CarInput::locked);
    s.Field("speedFade", &CarInput::speedFade);
    s.Field("gasInput", &CarInput::gasInput);
    s.Field("brakeInput", &CarInput::brakeInput);
    s.Field("gasPressedSprite", &CarInput::gasPressedSprite);
    s.Field("brakePressedSprite", &CarInput::brakePressedSprite);
    s.Operation("Gas", &CarInput::Gas);
    s.Operation("Brake", &CarInput::Brake);
    s.Operation("ReleaseGas", &CarInput::ReleaseGas);
    s.Operation("ReleaseBrake", &CarInput::ReleaseBrake);
    s.Operation("ReleaseGasBrake", &CarInput::ReleaseGasBrake);
    s.Operation("LockPedals", &CarInput::LockPedals);
    s.Operation("UnlockPedals", &CarInput::UnlockPedals);
    s.Operation("Pause", &CarInput::Pause);
    s.Operation("ExitPause", &CarInput::ExitPause);
    s.Operation("BackToMain", &CarInput::BackToMain);
    // Bound to the wrapper that hands the routine to StartCoroutine, so the operation itself is a
    // plain void call.
    s.Operation("DelayedGasTrigger", &CarInput::StartDelayedGasTrigger);
}

void CarInput::Awake() {
    if (gasImg) gasSprite_ = gasImg->sprite;
    if (brakeImg) brakeSprite_ = brakeImg->sprite;
}

// With no tagged object the reference keeps its earlier value; the pedals work without a vehicle,
// changing only looks and sounds.
void CarInput::Start() {
    if (GameObject* car = GameObject::FindWithTag("CarCont")) carController = car->GetComponent<CarController>();
}

void CarInput::Gas() {
    if (locked) return;
    gasInput = true;
    brakeInput = false;
    if (carController) carController->Acceleration();
    PlayOnce(gasAS, false);
    ShowPressedLooks();
}

void CarInput::Brake() {
    if (locked) return;
    gasInput = false;
    brakeInput = true;
    const Rigidbody2D* body = carController ? carController->_rb.get() : nullptr;
    if (body && body->velocity().x > kBrakeSoundSpeed && !brakeAS) {
        PlayOnce(brakeAS, true);
    } else {
        PlayOnce(gasAS, false);  // the brake reverses, and revs like the gas
    }
    if (carController) carController->Brake();
    ShowPressedLooks();
}

void CarInput::ReleaseGas() {
    if (!gasInput) return;
    gasInput = false;
    if (carController) carController->GasBrakeRelease();
    ShowPressedLooks();
}

void CarInput::ReleaseBrake() {
    if (!brakeInput) return;
    brakeInput = false;
    if (carController) carController->GasBrakeRelease();
    ShowPressedLooks();
}

void CarInput::ReleaseGasBrake() {
    cancelGasTrigger = true;
    if (carController) carController->GasBrakeRelease();
}

void CarInput::LockPedals() {
    locked = true;
    SetPedalAlpha(kLockedAlpha);
}

void CarInput::UnlockPedals() {
    locked = false;
    SetPedalAlpha(1);
}

// Escape pauses as the pause button does: every sound muted and the engine loop
// stopped (it sets its own volume every frame), and back.
void CarInput::Pause() {
    if (AudioManager::Instance) AudioManager::Instance->MuteAll();
    if (carController) carController->StopCarSound();
    Time::SetTimeScale(0);
    if (PauseMenu) PauseMenu->SetActive(true);
}

void CarInput::ExitPause() {
    if (AudioManager::Instance) AudioManager::Instance->UnMuteAll();
    if (carController) carController->ResumeCarSound();
    Time::SetTimeScale(1);
    if (PauseMenu) PauseMenu->SetActive(false);
}

void CarInput::BackToMain() {
    if (AudioManager::Instance) AudioManager::Instance->UnMuteAll();
    Time::SetTimeScale(1);
    HAYRIDE_ASSERT(GameManager::Instance);  // the pedal panel is part of a level's HUD
    GameManager::Instance->ReturnMenuPrincipal();
}

Routine CarInput::DelayedGasTrigger() {
    co_await NextFrame{};
    if (!cancelGasTrigger && carController) carController->Acceleration();
    cancelGasTrigger = false;
}

void CarInput::Update() {
    // Runs before the lock check so that Escape and key releases still work while the pedals are
    // locked, and the half alpha set by LockPedals is left alone.
    ReadKeys();
    if (locked) return;
    if (gasInput || brakeInput) {
        // Both pictures share one alpha, so the gas picture's stands for the pair.
        const float current = gasImg ? gasImg->color.a : 1;
        SetPedalAlpha(SmoothDamp(current, 0, speedFade, kFadeTime, Time::deltaTime()));
    } else {
        SetPedalAlpha(1);
    }
}

void CarInput::OnDisable() {
    // A hidden pedal never hears its release: let go of it now, the vehicle's
    // too (the sandbox hides its pedals when the player goes back to building).
    if ((gasInput || brakeInput) && carController) carController->GasBrakeRelease();
    gasInput = brakeInput = false;
    gasKeyHeld_ = brakeKeyHeld_ = false;
    ShowPressedLooks();
}

void CarInput::ReadKeys() {
    // An ad in front of the level has the keyboard: Escape closes the ad and nothing
    // more, and no pedal goes down under it.
    const bool adInFront = AdPlaceholder::IsAnyOpen();
    // Escape does not pause on top of another stop of the game: it is the way back
    // from the hint and from the question before one. Where there is no pause
    // screen to resume from (the sandbox, whose Escape goes back to the map), it
    // is not the pedals' key at all.
    if (PauseMenu && Input::GetKeyDown(KeyCode::Escape) && !adInFront) {
        if (paused()) {
            ExitPause();
        } else if (Time::timeScale() > 0) {
            Pause();
        } else {
            CloseHintPanels();
        }
    }
    const bool gasKey = Input::GetKey(kGasKeys[0]) || Input::GetKey(kGasKeys[1]);
    const bool brakeKey = Input::GetKey(kBrakeKeys[0]) || Input::GetKey(kBrakeKeys[1]);
    // While the pause screen or an ad is up, a key can let go of a pedal but not press one.
    const bool blocked = paused() || adInFront;
    if (gasKey && !gasKeyHeld_ && !blocked) Gas();
    if (!gasKey && gasKeyHeld_) ReleaseGas();
    if (brakeKey && !brakeKeyHeld_ && !blocked) Brake();
    if (!brakeKey && brakeKeyHeld_) ReleaseBrake();
    gasKeyHeld_ = gasKey && (gasKeyHeld_ || !blocked);
    brakeKeyHeld_ = brakeKey && (brakeKeyHeld_ || !blocked);
}

bool CarInput::PedalKeyDown() {
    for (KeyCode key : {kGasKeys[0], kGasKeys[1], kBrakeKeys[0], kBrakeKeys[1]}) {
        if (Input::GetKeyDown(key)) return true;
    }
    return false;
}

bool CarInput::paused() const { return PauseMenu && PauseMenu->activeInHierarchy(); }

void CarInput::CloseHintPanels() {
    HAYRIDE_ASSERT(GameManager::Instance);  // the pedal panel is part of a level's HUD
    GameHudController* hud = GameManager::Instance->_gameHudController.get();
    if (!hud) return;
    if (hud->hintAsk && hud->hintAsk->activeInHierarchy()) {
        hud->CancelHintVideo();
    } else if (hud->hintZona && hud->hintZona->activeInHierarchy()) {
        hud->CloseHint();
    }
}

void CarInput::SetPedalAlpha(float alpha) {
    const Color c{1, 1, 1, alpha};
    if (gasImg) gasImg->color = c;
    if (brakeImg) brakeImg->color = c;
}

void CarInput::ShowPressedLooks() {
    if (gasImg && gasPressedSprite) gasImg->sprite = gasInput ? gasPressedSprite : gasSprite_;
    if (brakeImg && brakePressedSprite) brakeImg->sprite = brakeInput ? brakePressedSprite : brakeSprite_;
}

// The reference doubles as the playing flag: it empties when the sound ends, and until then a new
// press of that kind stays silent.
void CarInput::PlayOnce(Ref<AudioSource>& source, bool brakeSound) {
    if (source || !AudioManager::Instance || !AudioList::instance) return;
    const AudioList& clips = *AudioList::instance;
    source = brakeSound ? AudioManager::Instance->PlaySound(clips.freno_clip, clips.freno_clip_vol)
                        : AudioManager::Instance->PlaySound(clips.aceleron_clip, clips.aceleron_clip_vol);
}
