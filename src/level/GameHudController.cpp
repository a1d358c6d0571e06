/*
 * Draws the level's state and passes on the player's pause, restart and hint choices. Start fills
 * in what the quest fixes; Update then polls GameManager every frame, with tryLoadHint as the
 * signal that a new stretch needs its picture. Three members share the hint state: hintsprite
 * tells whether the stretch has a picture, hintsGiven_ which stretches are open, freehint whether
 * the free hint is unspent. The pause, the question and the hint panel stop the game through the
 * global time scale, and the methods that close them set it back to 1.
 */
#include "level/GameHudController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "level/GameManager.h"
#include "level/PictureAt.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WindowFocus.h"
#include "platform/object/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/schema/ComponentType.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "progression/GeneralManager.h"
#include "vehicle/CarController.h"

namespace {
// Hints exist for the first three stretches.
constexpr int kStretchesWithHints = 3;

// An unset reference is skipped, so a scene may leave the object out.
void Show(const Ref<GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Switches the object that owns the component, so whatever else sits on that object goes with it.
template <class C>
void Show(const Ref<C>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

void GameHudController::Describe(Schema<GameHudController>& s) {
    s.Field("characterFaceImg", &GameHudController::characterFaceImg);
    s.Field("levelNumerText", &GameHudController::levelNumerText);
    s.Field("cargamentoImagen", &GameHudController::cargamentoImagen);
    s.Field("cargoMask", &GameHudController::cargoMask);
    s.Field("zonaFallo", &GameHudController::zonaFallo);
    s.Field("zonaAcierto", &GameHudController::zonaAcierto);
    s.Field("limitCargoText", &GameHudController::limitCargoText);
    s.Field("maxCargoText", &GameHudController::maxCargoText);
    s.Field("checkPoints", &GameHudController::checkPoints);
    s.Field("checkPointTimer", &GameHudController::checkPointTimer);
    s.Field("timerSeconds", &GameHudController::timerSeconds);
    s.Field("checkPointDone", &GameHudController::checkPointDone);
    s.Field("pauseHud", &GameHudController::pauseHud);
    s.Field("freehint", &GameHudController::freehint);
    s.Field("notificacionFallo", &GameHudController::notificacionFallo);
    s.Field("backUpNotice", &GameHudController::backUpNotice);
    s.Field("hintButton", &GameHudController::hintButton);
    s.Field("adTag", &GameHudController::adTag);
    s.Field("hintZona", &GameHudController::hintZona);
    s.Field("hintAsk", &GameHudController::hintAsk);
    s.Field("hintsprite", &GameHudController::hintsprite);
    s.Field("hintImage", &GameHudController::hintImage);
    s.Field("toggle", &GameHudController::toggle);
    s.Operation("OpenPause", &GameHudController::OpenPause);
    s.Operation("ClosePause", &GameHudController::ClosePause);
    s.Operation("ResetToCheckPoint", &GameHudController::ResetToCheckPoint);
    s.Operation("ResetToInitialPoint", &GameHudController::ResetToInitialPoint);
    s.Operation("GoToMainMenu", &GameHudController::GoToMainMenu);
    s.Operation("ShowPista", &GameHudController::ShowPista);
    s.Operation("CloseHint", &GameHudController::CloseHint);
    s.Operation("RealRewardUser", &GameHudController::RealRewardUser);
    s.Operation("WatchHintVideo", &GameHudController::WatchHintVideo);
    s.Operation("CancelHintVideo", &GameHudController::CancelHintVideo);
}

// Keeps digits and dots and accepts the rest only if all of it reads as one integer. "Level12"
// leaves "12" and gives "13"; "Level1.5" leaves "1.5", where from_chars stops at the dot, and
// gives an empty text. A number too large for long long gives an empty text too.
std::string GameHudController::LevelNumber(const std::string& questId) {
    std::string digits;
    for (char c : questId) {
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
    }
    long long n = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, n);
    if (digits.empty() || ec != std::errc() || ptr != end) return {};
    return std::to_string(n + 1);
}

std::string GameHudController::HintPath(const std::string& questId, int stretch) {
    return "pistas/" + questId + "-" + std::to_string(stretch);
}

// The full load is the child count of the cargo prefab that GameManager loads in Awake. It is 0
// without a controller or prefab, so callers test it before dividing.
int GameHudController::FullCargo() const {
    const GameManager* gm = GameManager::Instance.get();
    return gm && gm->cargamentoInst ? gm->cargamentoInst->transform()->childCount() : 0;
}

// Without a quest the texts and pictures stay as the scene set them.
void GameHudController::Start() {
    const GeneralManager* general = GeneralManager::Instance.get();
    const Quest* quest = general ? general->_currentQuest : nullptr;
    if (quest) {
        const std::string number = LevelNumber(quest->idQuest);
        if (levelNumerText && !number.empty()) levelNumerText->text = number;
        if (auto picture = PictureAt(general->cargamentosSprite, quest->cargoType); picture && cargamentoImagen) {
            cargamentoImagen->sprite = picture;
        }
        if (auto face = PictureAt(general->personajeColorHUD, quest->idCharacter); face && characterFaceImg) {
            characterFaceImg->sprite = face;
        }
        if (limitCargoText) limitCargoText->text = std::to_string(quest->cargoToPass);
        if (maxCargoText) maxCargoText->text = std::to_string(FullCargo());

        const std::string path = HintPath(quest->idQuest, GameManager::Instance ? GameManager::Instance->checkPointnum : 0);
        Log::Write(path);
        hintsprite = Sprite::Load(path);
        if (!hintsprite) {
            Log::Write("no hint");
            Show(hintButton, false);
        } else {
            Log::Write("has hint");
            Show(hintButton, true);
            if (hintImage) hintImage->sprite = hintsprite;
        }
        // Makes the first Update with a controller run LoadHint, which builds the path again from
        // checkPointnum as it stands by then.
        if (GameManager::Instance) GameManager::Instance->tryLoadHint = true;

        // The failure zone covers the required share of the gauge.
        const int full = FullCargo();
        if (zonaFallo && cargoMask && full > 0) {
            // With 6 pieces required of 8 and a mask 200 wide, the zone becomes 150 wide. The
            // casts matter: 6 / 8 in integers would be 0.
            const float share = static_cast<float>(quest->cargoToPass) / static_cast<float>(full);
            zonaFallo->sizeDelta.x = share * cargoMask->rect().width;
        }
    }
}

// The caller must have checked GameManager::Instance, as Update does; it is dereferenced here
// without a test.
void GameHudController::LoadHint() {
    GameManager& gm = *GameManager::Instance;
    const Quest* quest = GeneralManager::Instance ? GeneralManager::Instance->_currentQuest : nullptr;
    const std::string path = HintPath(quest ? quest->idQuest : std::string(), gm.checkPointnum);
    Log::Write("load --  " + path);
    hintsprite = Sprite::Load(path);
    if (!hintsprite) {
        Show(hintButton, false);
    } else {
        Show(hintButton, true);
        if (hintImage) hintImage->sprite = hintsprite;
    }
    // Cleared whether or not a picture was found, so the lookup runs once per request and not
    // every frame. GameManager::CreateCheckpointClone sets it again for the next stretch.
    gm.tryLoadHint = false;
}

void GameHudController::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    PauseOutOfSight();
    if (gm->tryLoadHint) LoadHint();
    // Once the free hint is used, a stretch with a picture shows its button while its hint
    // is open to the player or a rewarded video is loaded to pay for it.
    if (!freehint) {
        // While the free hint is unspent, the button stays as LoadHint left it. Afterwards this
        // block decides each frame, and the video tag shows only on a stretch still to be paid
        // for.
        const bool given = HintGiven();
        Show(hintButton, hintsprite && (given || RewardedVideoLoaded()));
        Show(adTag, !given);
    }

    const int full = FullCargo();
    if (zonaAcierto && gm->carController && full > 0) {
        // With 5 pieces aboard of 8 the gauge fills to 0.625.
        zonaAcierto->fillAmount = static_cast<float>(gm->carController->cargoCount) / static_cast<float>(full);
    }
    // Before PlayGame sets started, startTime does not yet hold this run's start, so the timers
    // wait.
    if (gm->hasTime && gm->started) UpdateTimers();
    for (size_t i = 0; i < checkPointDone.size() && i < kStretchesWithHints; ++i) {
        // With checkPointnum 2, marks 0 and 1 show and mark 2 is hidden; a restart from the start
        // puts the number back to 0 and hides them all.
        Show(checkPointDone[i], static_cast<int>(i) < gm->checkPointnum);
    }
    Show(notificacionFallo, gm->moveBack);
    Show(backUpNotice, gm->backUp);
}

void GameHudController::UpdateTimers() {
    const GameManager& gm = *GameManager::Instance;
    // Only the running stretch's timer shows. Each is set once to what it should be, never
    // hidden and shown again in one frame: a toggle counts as a change of the scene.
    const size_t stretch = static_cast<size_t>(gm.checkPointnum);
    // False from checkPointnum 3 on, and also when the list is too short or its entry is empty;
    // the timers and the seconds text are then hidden.
    const bool timed = gm.checkPointnum >= 0 && gm.checkPointnum <= 2 && stretch < checkPointTimer.size() &&
                       checkPointTimer[stretch];
    for (size_t i = 0; i < checkPointTimer.size() && i < kStretchesWithHints; ++i) {
        if (!timed || i != stretch) Show(checkPointTimer[i], false);
    }
    if (!timed) {
        Show(timerSeconds, false);
        return;
    }
    const Ref<Image>& timer = checkPointTimer[stretch];
    // With a limit of 60 and 45.5 seconds gone, left is 14.5: the dial stands at about 0.24 and
    // the text reads 15. Dividing by timeToBeat works because GameManager sets hasTime only for a
    // quest time above 0.
    const float left = gm.timeToBeat - static_cast<float>(Time::timeAsDouble() - gm.startTime);
    timer->fillAmount = left / gm.timeToBeat;
    Show(timer, true);
    if (Label* seconds = timerSeconds.get()) {
        // Whole seconds rounded up: the dial reads 0 only once the time is out.
        seconds->text = std::to_string(static_cast<int>(std::ceil(std::max(0.f, left))));
        Show(timerSeconds, true);
    }
}

// The component found is kept for later calls; until it is found, each call searches again and
// answers false.
bool GameHudController::RewardedVideoLoaded() {
    // The ad controller sits on the persistent managers' object "Ads"; the level reads its
    // state by its described field, as it asks it for a video by operation name.
    if (!adController_) {
        GameObject* ads = GameObject::Find("Ads");
        if (!ads) return false;
        for (const auto& c : ads->components()) {
            if (c->Type().name == "Ads") adController_ = c.get();
        }
    }
    const Component* ads = adController_.get();
    // The field is looked up by name and read through its JSON form. If that name changes in the
    // ad controller, this answers false and the button hides on stretches not yet paid for.
    const FieldInfo* loaded = ads ? ads->Type().FindField("rewardedIsLoaded_") : nullptr;
    if (!loaded) return false;
    json value;
    loaded->Save(*ads, value);
    return value.is_boolean() && value.get<bool>();
}

void GameHudController::Click() {
    if (AudioManager::Instance && AudioList::instance) {
        AudioManager::Instance->PlaySound(AudioList::instance->boton_clip, AudioList::instance->boton_clip_vol);
    }
}

// The vehicle's sound is stopped by its own call besides MuteAll, and ClosePause resumes it the
// same way.
void GameHudController::OpenPause() {
    if (AudioManager::Instance) AudioManager::Instance->MuteAll();
    if (GameManager::Instance && GameManager::Instance->carController) GameManager::Instance->carController->StopCarSound();
    Click();
    Show(pauseHud, true);
    Time::SetTimeScale(0);
}

void GameHudController::ClosePause() {
    if (AudioManager::Instance) AudioManager::Instance->UnMuteAll();
    if (GameManager::Instance && GameManager::Instance->carController) GameManager::Instance->carController->ResumeCarSound();
    Click();
    Show(pauseHud, false);
    // Sets a fixed 1, not the scale from before the pause.
    Time::SetTimeScale(1);
}

void GameHudController::ResetToCheckPoint() { PlayOnWith(&GameManager::ResetToCheckpoint); }

void GameHudController::ResetToInitialPoint() { PlayOnWith(&GameManager::ResetToInitialPoint); }

void GameHudController::GoToMainMenu() { PlayOnWith(&GameManager::ReturnMenuPrincipal); }

// The clock is set running before the operation because ReturnMenuPrincipal does not do it itself.
// The pause panel is not hidden here: on a restart GameManager::SwapIn closes it.
void GameHudController::PlayOnWith(void (GameManager::*operation)()) {
    if (AudioManager::Instance) AudioManager::Instance->UnMuteAll();
    Click();
    Time::SetTimeScale(1);
    if (GameManager::Instance) (GameManager::Instance.get()->*operation)();
}

// Opens the hint at once when it is free or already given; otherwise it asks first, or goes
// straight to the video when the scene has no question panel. From checkPointnum 3 on there is
// only the click.
void GameHudController::ShowPista() {
    Click();
    if (GameManager::Instance && GameManager::Instance->checkPointnum > 2) return;
    if (freehint || HintGiven()) {
        RealRewardUser();
        return;
    }
    // Later hints are paid with a rewarded video: ask first, with the game standing still.
    if (hintAsk) {
        Show(hintAsk, true);
        Time::SetTimeScale(0);
        return;
    }
    ShowRewardedVideo();
}

void GameHudController::WatchHintVideo() {
    CloseHintAsk();
    // The ad holds the game clock while it is up, so the video costs no stretch time.
    ShowRewardedVideo();
}

void GameHudController::CancelHintVideo() { CloseHintAsk(); }

// Both answers end here. The clock runs again even when a video follows; RealRewardUser stops it
// anew once the hint opens.
void GameHudController::CloseHintAsk() {
    Click();
    Show(hintAsk, false);
    Time::SetTimeScale(1);
}

void GameHudController::ShowRewardedVideo() {
    // The ad controller lives with the persistent managers; when the video has been watched
    // to the end it calls GameManager.RealRewardUser.
    if (GameObject* ads = GameObject::Find("Ads")) ads->SendMessage("ShowRewardBasedVideo");
}

// Falls back to stretch 0 without a controller, as RealRewardUser does, so both speak of the same
// entry.
bool GameHudController::HintGiven() const {
    const int stretch = GameManager::Instance ? GameManager::Instance->checkPointnum : 0;
    return std::find(hintsGiven_.begin(), hintsGiven_.end(), stretch) != hintsGiven_.end();
}

// The common end of the free, the repeated and the paid hint. It stops the clock until CloseHint,
// and clearing freehint hands the button over to the video check in Update.
void GameHudController::RealRewardUser() {
    if (AudioManager::Instance && AudioList::instance) {
        AudioManager::Instance->PlaySound(AudioList::instance->muestraPista_clip, AudioList::instance->muestraPista_clip_vol);
    }
    Time::SetTimeScale(0);
    Show(hintZona, true);
    freehint = false;
    // Tested first so that opening the same hint again adds no second entry.
    if (!HintGiven()) hintsGiven_.push_back(GameManager::Instance ? GameManager::Instance->checkPointnum : 0);
}

void GameHudController::CloseHint() {
    Time::SetTimeScale(1);
    Show(hintZona, false);
    Show(adTag, !HintGiven());
    freehint = false;
}

void GameHudController::PauseOutOfSight() {
    // Only a running game: over an open hint or question the pause's resume would set the
    // clock going under them (their sound is muted all the same while out of sight).
    // Nor under an ad, which holds the clock: once it closes, the pause comes.
    if (WindowFocus::has() || Time::timeScale() == 0 || Time::clockHeld()) return;
    if (pauseHud && pauseHud->activeSelf()) return;
    // Opening sets the time scale to 0, so the first test above ends the calls of the following
    // frames.
    OpenPause();
}
