#pragma once
// The level's on-screen display: level number and the character's face, the
// cargo gauge (cargo aboard against the full cargo, with the failure zone of
// the required share at its start), one timer per stretch when the level has a
// time limit (a dial that empties, with the whole seconds left written on it),
// the marks of the checkpoints reached, the warnings while a piece
// is held at the keep-out before the tractor (move it on) or pressed out of the
// tractor's reach (back the tractor up), the pause panel with its restart and menu
// buttons, and the hint button.
//
// It reads the level controller (GameManager) and the current quest every
// frame and changes the level only through the controller's restart and exit
// operations and the global time scale (0 while paused or while a hint is up).
// A hint is the picture "pistas/" + quest id + "-" + stretch number; the first
// one of a level is free, every later one opens only when a rewarded video
// pays out (the ad controller calls GameManager.RealRewardUser, which calls
// RealRewardUser here). Before a video the bulb asks whether to watch one (the
// game stands still while it asks); a stretch whose hint was given stays open
// to the player: its bulb shows the hint again at once for as long as the level
// lasts.
//
// When the game goes out of the player's sight (WindowFocus: the window loses
// its focus or is minimised, the page is hidden) while the level runs, the
// pause panel opens as its button opens it.
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Button;
class GameManager;
class Image;
class Label;
class RectTransform;
class Sprite;
class Toggle;
template <class T>
class Schema;

class GameHudController : public Component {
public:
    Ref<Image> characterFaceImg;           // the character's face
    Ref<Label> levelNumerText;             // the level number
    Ref<Image> cargamentoImagen;           // the picture of the level's cargo
    Ref<RectTransform> cargoMask;          // the gauge's full area; its width stands for the full cargo
    Ref<RectTransform> zonaFallo;          // the failure zone; its width is set to the required share
    Ref<Image> zonaAcierto;                // the gauge's fill: the share of the cargo aboard
    Ref<Label> limitCargoText;             // the required cargo count
    Ref<Label> maxCargoText;               // the full cargo count
    Ref<GameObject> checkPoints;           // kept for content
    std::vector<Ref<Image>> checkPointTimer;     // one timer per stretch (entries 0, 1, 2)
    Ref<Label> timerSeconds;               // the whole seconds left, on the shown timer; may be empty
    std::vector<Ref<GameObject>> checkPointDone;  // mark i shows once more than i checkpoints are reached
    Ref<GameObject> pauseHud;              // the pause panel

private:
    bool freehint = true;                  // the next hint is free

public:
    Ref<GameObject> notificacionFallo;     // the warning while the dragged piece is held at the keep-out
    Ref<GameObject> backUpNotice;          // the warning while a piece out of the tractor's reach is pressed
    Ref<Button> hintButton;                // the hint button
    Ref<GameObject> adTag;                 // the video marker on the hint button
    Ref<GameObject> hintZona;              // the hint panel
    Ref<GameObject> hintAsk;               // asks before a hint that costs a video

private:
    std::shared_ptr<Sprite> hintsprite;    // the current stretch's hint picture, or none
    Ref<Component> adController_;          // found on first use
    std::vector<int> hintsGiven_;          // the stretches whose hint has been shown

public:
    Ref<Image> hintImage;                  // shows the hint picture inside the hint panel
    Ref<Toggle> toggle;                    // kept for content

    void OpenPause();
    void ClosePause();
    void ResetToCheckPoint();
    void ResetToInitialPoint();
    void GoToMainMenu();
    void ShowPista();
    void CloseHint();
    void RealRewardUser();
    // The ask's answers: watch the video (its reward opens the hint), or not now.
    void WatchHintVideo();
    void CancelHintVideo();

    // The level number a quest id stands for: its digits read as a number, plus one
    // (Level0 is level 1). Nothing when the id carries no such number.
    static std::string LevelNumber(const std::string& questId);
    // The resource path of a stretch's hint picture ("pistas/Level3-1").
    static std::string HintPath(const std::string& questId, int stretch);

    void Start() override;
    void Update() override;

    static void Describe(Schema<GameHudController>& s);

private:
    int FullCargo() const;
    // Looks the current stretch's hint picture up; the button shows when there is one.
    void LoadHint();
    void UpdateTimers();
    static void Click();
    // Whether the ad controller has a rewarded video ready.
    bool RewardedVideoLoaded();
    // Whether the current stretch's hint has been given already.
    bool HintGiven() const;
    void ShowRewardedVideo();
    void CloseHintAsk();
    void PauseOutOfSight();
    // Sound back, the game clock running, then the level controller's restart or exit.
    static void PlayOnWith(void (GameManager::*operation)());
};
