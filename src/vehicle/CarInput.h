#pragma once
// The level's pedal panel: a gas and a brake pedal on screen whose press and
// release set the vehicle's pedal state HoriTemp (1 gas, -1 brake, 0 none)
// through its Acceleration, Brake and GasBrakeRelease,
// with a short rev or brake sound per press that never stacks on the previous
// one of its kind. While a pedal is held both pedal pictures fade out together
// (smoothed over about a second of game time); while the pedals are locked
// (the player builds, GameManager decides) presses do nothing and both
// pictures stay at half alpha. It also holds the pause screen's pause, resume
// and back-to-menu actions.
//
// The pedals reach Gas/ReleaseGas and Brake/ReleaseBrake through press
// handlers bound in the scene (mouse and touch are one pointer); the keyboard
// drives the same operations: Right or D is the gas, Left or A the brake,
// Escape pauses and resumes, and closes the hint or its question (not while an
// ad is in front: its keys are the ad's). The panel lives under the level HUD, so it stops
// listening while a result screen is up; a pedal cannot stay held while its
// panel is hidden, because its release would never arrive.
#include <memory>

#include "platform/core/Routine.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class AudioSource;
class CarController;
class Image;
class Sprite;
template <class T>
class Schema;

class CarInput : public Component {
public:
    Ref<CarController> carController;  // the vehicle the pedals drive; found by the tag "CarCont" at start
    Ref<GameObject> PauseMenu;         // the pause screen

private:
    bool canLaunchGas = false;         // kept for content
    bool cancelGasTrigger = false;     // a pending delayed gas is cancelled

public:
    Ref<Image> gasImg;                 // picture of the gas pedal
    Ref<Image> brakeImg;               // picture of the brake pedal

private:
    Ref<AudioSource> brakeAS;          // the brake sound last started (empty once it has finished)
    Ref<AudioSource> gasAS;            // the rev sound last started

public:
    bool locked = false;               // the pedals are locked

private:
    float speedFade = 0;               // smoothing state of the pedal fade

public:
    bool gasInput = false;             // the gas pedal is held
    bool brakeInput = false;           // the brake pedal is held

    // The pressed looks of the pedals (the pictures swap back on release); none keeps one look.
    std::shared_ptr<Sprite> gasPressedSprite;
    std::shared_ptr<Sprite> brakePressedSprite;

    void Gas();
    void Brake();
    void ReleaseGas();
    void ReleaseBrake();
    void ReleaseGasBrake();
    void LockPedals();
    void UnlockPedals();
    void Pause();
    void ExitPause();
    void BackToMain();
    Routine DelayedGasTrigger();
    // A pedal key (Right or D the gas, Left or A the brake) went down in this frame.
    static bool PedalKeyDown();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(Schema<CarInput>& s);

private:
    void StartDelayedGasTrigger() { StartCoroutine(DelayedGasTrigger()); }
    void ReadKeys();
    void SetPedalAlpha(float alpha);
    void ShowPressedLooks();
    bool paused() const;
    // The hint's question or the hint itself, whichever is open, closed as its own button does.
    void CloseHintPanels();
    // A short sound from the catalogue unless the last one of its kind still plays.
    static void PlayOnce(Ref<AudioSource>& source, bool brakeSound);

    std::shared_ptr<Sprite> gasSprite_;    // the pedals' looks as the scene gave them
    std::shared_ptr<Sprite> brakeSprite_;
    bool gasKeyHeld_ = false;              // Right or D, as last seen
    bool brakeKeyHeld_ = false;            // Left or A
};
