#include "campaign/CampaignPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <nlohmann/json.hpp>

#include "runhooks/LevelOutcome.h"
#include "level/GameManager.h"
#include "level/VictoryController.h"
#include "menus/LevelButton.h"
#include "menus/MainMenuController.h"
#include "menus/NotifQuest.h"
#include "menus/QuestCard.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/animation/Animator.h"
#include "platform/host/AppHooks.h"
#include "platform/run/Replay.h"
#include "platform/run/UiPressGesture.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "progression/GeneralManager.h"

namespace {
CampaignPlayer* gArmed = nullptr;

// The run owns its hooks; the test keeps the player to read what it saw.
class Borrowed final : public RunHook {
public:
    explicit Borrowed(CampaignPlayer& player) : player_(player) {}
    float FixedFrameTime() const override { return player_.FixedFrameTime(); }
    bool DecidesLength() const override { return player_.DecidesLength(); }
    void BeforeFrame(long long frame) override { player_.BeforeFrame(frame); }
    bool AfterFrame(long long frame, bool settled) override { return player_.AfterFrame(frame, settled); }

private:
    CampaignPlayer& player_;
};

constexpr double kPause = 1.0;          // seconds a player takes between two steps on the map
constexpr double kQuiet = 6.0;          // seconds of a quiet map with nothing to play: done
constexpr double kStuck = 60.0;         // seconds of a map that offers nothing announced
constexpr double kLevelOverrun = 60.0;  // seconds after the winning replay ran out, or after the win
constexpr double kSceneLoad = 20.0;     // seconds a splash or scene change may take
constexpr double kWholeRun = 3600.0;    // seconds of game time for the whole campaign

bool Shown(const std::string& path) { return UiPressGesture::FindByPath(path) != nullptr; }

long long Frames(double seconds) { return std::llround(seconds / CampaignPlayer::kFrameTime); }

Vector2 CentreOf(GameObject* element) {
    const auto corners = element->GetComponent<RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

std::string Number(float v) { return std::to_string(std::lround(v)); }

// The arrow key that brings the element towards the middle of the screen, or
// none when it is well inside already.
std::string TowardView(GameObject* element) {
    constexpr float kMargin = 120;
    const Vector2 at = CentreOf(element);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (at.x > w - kMargin) return "Right";
    if (at.x < kMargin) return "Left";
    if (at.y > h - kMargin) return "Up";
    if (at.y < kMargin) return "Down";
    return "";
}
}  // namespace

CampaignPlayer::CampaignPlayer(std::filesystem::path replays) : replays_(std::move(replays)) { Time::MakeRepeatable(); }

void CampaignPlayer::Arm(CampaignPlayer& player) {
    // The game's loop makes its hooks from AppHooks' list: the campaign's comes last,
    // added the first time a player is armed, and takes part in the run armed next.
    static const bool added = [] {
        AppHooks::AddRunHook([](const AppOptions&) -> std::unique_ptr<RunHook> {
            CampaignPlayer* armed = std::exchange(gArmed, nullptr);
            return armed ? std::make_unique<Borrowed>(*armed) : nullptr;
        });
        return true;
    }();
    (void)added;
    gArmed = &player;
}

void CampaignPlayer::Fail(const std::string& why) {
    if (fault.empty()) fault = why + " (in scene '" + scene_ + "', game time " + std::to_string(Time::timeAsDouble()) + " s)";
}

// ---------------------------------------------------------------- steps as replays

void CampaignPlayer::Script(long long frame, const std::string& eventsJson, const std::string& label) {
    const std::string text = "{\"version\": 1, \"frameTime\": " + std::to_string(kFrameTime) +
                             ", \"events\": [" + eventsJson + "]}";
    steps.push_back(std::to_string(frame) + ": " + label);
    script_ = std::make_unique<ReplayPlayer>(Replay::Parse(text, "campaign step: " + label));
    scriptStart_ = frame;
    levelScript_ = false;
    script_->BeforeFrame(0);
}

void CampaignPlayer::Press(long long frame, const std::string& path, const std::string& label) {
    Script(frame, "{\"t\": 0, \"press\": \"" + path + "\"}", label);
}

void CampaignPlayer::Tap(long long frame, GameObject* element, const std::string& label) {
    const Vector2 at = CentreOf(element);
    const float x = at.x * Replay::kScreenWidth / static_cast<float>(Screen::width());
    const float y = at.y * Replay::kScreenHeight / static_cast<float>(Screen::height());
    const std::string where = "\"x\": " + Number(x) + ", \"y\": " + Number(y);
    Script(frame,
           "{\"t\": 0, \"pointer\": \"down\", " + where + "}, {\"t\": " + std::to_string(kFrameTime * 1.5f) +
               ", \"pointer\": \"up\", " + where + "}",
           label);
}

// True once the element has been on screen a moment: a person waits for a panel to
// come in before pressing on it. An element that is gone is forgotten.
bool CampaignPlayer::Arrived(const std::string& key, bool shown, long long frame) {
    if (!shown) {
        arrivedAt_.erase(key);
        return false;
    }
    const long long since = arrivedAt_.try_emplace(key, frame).first->second;
    return frame - since >= Frames(kPause);
}

bool CampaignPlayer::Arrived(const std::string& path, long long frame) { return Arrived(path, Shown(path), frame); }

// ---------------------------------------------------------------- the loop

void CampaignPlayer::BeforeFrame(long long frame) {
    if (!fault.empty()) return;
    try {
        const Scene* scene = Engine::Get().activeScene();
        const std::string name = scene ? scene->name() : "";
        if (name != scene_) {
            scene_ = name;
            sceneSince_ = frame;
            steps.push_back(std::to_string(frame) + ": scene " + name);
            quietSince_ = -1;
            pinOpened_ = tasksOpened_ = false;
            levelStep_ = LevelStep::Start;
            victorySince_ = -1;
        }
        if (GeneralManager* manager = GeneralManager::Instance.get(); manager && tableOrder.empty()) {
            heartKeys = manager->personajePlayerP;
            for (const auto& quest : manager->allQuests) {
                tableOrder.push_back(quest->idQuest);
                prerequisites.push_back(quest->unlockQuestIdNames);
            }
        }
        if (script_) {
            script_->BeforeFrame(frame - scriptStart_);
            if (!script_->done()) return;
            script_.reset();
            if (levelScript_) {
                levelScript_ = false;
                levelEnd_ = frame;
                return;
            }
            // A step on the map ends here; a level it opened may start in this very frame.
        }
        if (scene_ == "Splash") {
            if (frame - sceneSince_ > Frames(kSceneLoad)) Fail("the splash never gave way to the map");
        } else if (scene_ == "MenuPrincipal") {
            OnMenu(frame);
        } else if (!playing_.empty() && scene_ == playing_) {
            OnLevel(frame);
        } else if (frame - sceneSince_ > Frames(kSceneLoad)) {
            Fail("a scene the campaign did not open: '" + scene_ + "'");
        }
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

bool CampaignPlayer::AfterFrame(long long, bool) {
    if (Time::timeAsDouble() > kWholeRun) Fail("the campaign took more than an hour of game time");
    return !fault.empty() || endedQuietly;
}

// ---------------------------------------------------------------- the map

void CampaignPlayer::WatchAnnouncements() {
    for (NotifQuest* notif : GameObject::FindObjectsOfType<NotifQuest>()) {
        // Those waiting their turn exist already, inactive: a quest is announced when it shows.
        if (!notif->gameObject()->activeInHierarchy()) continue;
        if (!seenNotifications_.insert(notif->GetInstanceID()).second) continue;
        const std::string& quest = notif->questId();
        for (const Announcement& a : announced) {
            if (a.quest == quest) Fail("quest " + quest + " was announced a second time");
        }
        announced.push_back({quest, static_cast<int>(won_.size())});
        steps.push_back(std::to_string(Time::frameCount()) + ": " + quest + " announced");
        if (!won_.count(quest)) toPlay_.push_back(quest);
    }
}

bool CampaignPlayer::Playable(const std::string& quest) const {
    const GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager) return false;
    const auto& implemented = manager->implementedScenes;
    return std::find(implemented.begin(), implemented.end(), quest) != implemented.end() &&
           SceneManager::SceneExists(quest) && std::filesystem::exists(replays_ / (quest + "-win.json"));
}

void CampaignPlayer::OnMenu(long long frame) {
    WatchAnnouncements();
    if (!fault.empty() || frame - sceneSince_ < 2) return;
    // A player looks before the next step, and closing animations run meanwhile.
    if (frame - scriptStart_ < Frames(kPause)) return;

    // Whatever stands in front of the map first, the topmost first, once it has come in.
    if (AdPlaceholder::IsAnyOpen()) {
        if (Arrived("AdPlaceholder/Close", frame)) Press(frame, "AdPlaceholder/Close", "close the ad");
        return;
    }
    if (Shown("Canvas/Splash")) return;
    if (Shown("Canvas/Rate")) {
        if (Arrived("Canvas/Rate/Box/Later", frame)) Press(frame, "Canvas/Rate/Box/Later", "rate later");
        return;
    }
    if (Shown("Canvas/NewFriend")) {
        if (Arrived("Canvas/NewFriend/Box/Answer", frame)) {
            Press(frame, "Canvas/NewFriend/Box/Answer", "meet the new friend");
        }
        return;
    }

    std::string next;
    for (const std::string& quest : toPlay_) {
        if (Playable(quest)) {
            next = quest;
            break;
        }
        if (std::find(skipped.begin(), skipped.end(), quest) == skipped.end()) skipped.push_back(quest);
    }
    const GeneralManager* manager = GeneralManager::Instance.get();
    MainMenuController* menu = MainMenuController::Instance.get();
    const bool quiet = manager && menu && manager->questsToNotify.empty() &&
                       GameObject::FindObjectsOfType<NotifQuest>().empty() && !menu->panning();
    if (!quiet) {
        quietSince_ = -1;
    } else if (quietSince_ < 0) {
        quietSince_ = frame;
    }
    if (next.empty()) {
        if (quiet && frame - quietSince_ >= Frames(kQuiet)) endedQuietly = true;
        return;
    }
    if (OpenNext(frame, next)) return;
    if (frame - sceneSince_ > Frames(kStuck)) Fail("the map never offered quest " + next + ", announced before");
}

// Opens `quest` the way its turn says; false while the map is not ready for it yet.
bool CampaignPlayer::OpenNext(long long frame, const std::string& quest) {
    const Route route = static_cast<Route>(opened.size() % 3);
    GameObject* notifications = UiPressGesture::FindByPath("Canvas/Notifications");
    if (route == Route::Notification && notifications) {
        // The one on screen is the first of those waiting under the spawn point.
        for (NotifQuest* notif : GameObject::FindObjectsOfType<NotifQuest>()) {
            if (notif->questId() != quest || notif->notified) continue;
            Transform* first = notifications->transform()->childCount() > 0 ? notifications->transform()->GetChild(0) : nullptr;
            if (!first || first->gameObject() != notif->gameObject()) continue;
            if (!Arrived("notification " + std::to_string(notif->GetInstanceID()), true, frame)) return true;
            playing_ = quest;
            opened.push_back(quest + " by its notification");
            Press(frame, "Canvas/Notifications/" + notif->gameObject()->name + "/Play", "play " + quest);
            return true;
        }
    }
    // The pin and the task list once the notifications have had their turn.
    const GeneralManager* manager = GeneralManager::Instance.get();
    MainMenuController* menu = MainMenuController::Instance.get();
    if (!manager->questsToNotify.empty() || !GameObject::FindObjectsOfType<NotifQuest>().empty() || menu->panning()) {
        return false;
    }
    const Quest* record = manager->FindQuest(quest);
    if (!record) {
        Fail("an announced quest the table does not have: " + quest);
        return true;
    }
    if (tasksOpened_) {
        for (QuestCard* card : GameObject::FindObjectsOfType<QuestCard>()) {
            if (card->idQuest != quest) continue;
            playing_ = quest;
            opened.push_back(quest + " by its card in the task list");
            Tap(frame, card->gameObject(), "the card of " + quest);
            return true;
        }
        Fail("the task list has no card for " + quest);
        return true;
    }
    const int character = record->idCharacter;
    LevelButton* pin = character >= 0 && character < static_cast<int>(menu->questButtons.size())
                           ? menu->questButtons[static_cast<size_t>(character)].get()
                           : nullptr;
    const bool onPin = pin && pin->gameObject()->activeInHierarchy() && pin->questId == quest;
    if (route == Route::Pin && onPin) {
        const std::string path = "Canvas/Map/" + pin->gameObject()->name;
        if (GameObject* target = UiPressGesture::FindByPath(path + (pinOpened_ ? "/Details/Go" : "/Pin"))) {
            // Towards the middle until it is well inside, or the map will go no further.
            const Vector2 at = CentreOf(target);
            const bool moved = std::fabs(at.x - lastLook_.x) + std::fabs(at.y - lastLook_.y) > 1;
            lastLook_ = at;
            if (const std::string key = moved ? TowardView(target) : ""; !key.empty()) {
                Script(frame,
                       "{\"t\": 0, \"key\": \"" + key + "\", \"down\": true}, {\"t\": 0.3, \"key\": \"" + key +
                           "\", \"down\": false}",
                       "look " + key + " for the pin of " + quest);
                return true;
            }
        }
        if (pinOpened_) {
            playing_ = quest;
            opened.push_back(quest + " by its pin");
            Press(frame, path + "/Details/Go", "go to " + quest);
        } else {
            pinOpened_ = true;
            Press(frame, path + "/Pin", "the pin of " + quest);
        }
        return true;
    }
    tasksOpened_ = true;
    Press(frame, "Canvas/Hud/TasksButton", "the task list");
    return true;
}

// ---------------------------------------------------------------- a level

void CampaignPlayer::OnLevel(long long frame) {
    if (levelStep_ == LevelStep::Start) {
        // The level's first frame: as `--quest ID --replay` counts, this is the replay's frame 2
        // (the launch frame, then the frame at whose end the level loads).
        Replay replay = Replay::Load(replays_ / (playing_ + "-win.json"));
        if (std::fabs(replay.frameTime - kFrameTime) > 1e-6f) {
            return Fail(replay.file + ": frameTime " + std::to_string(replay.frameTime) + ", the campaign steps " +
                        std::to_string(kFrameTime));
        }
        steps.push_back(std::to_string(frame) + ": plays " + replay.file);
        for (const ReplayEvent& e : replay.events) {
            if (e.kind == ReplayEvent::Kind::Key && e.down) levelKeys_.insert(e.key);
        }
        script_ = std::make_unique<ReplayPlayer>(std::move(replay));
        scriptStart_ = frame - 2;
        levelScript_ = true;
        levelStep_ = LevelStep::Playing;
        script_->BeforeFrame(2);
        return;
    }
    // From here on the winning replay has run out (at levelEnd_), or the way out was taken.
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->failHud && gm->failHud->activeInHierarchy()) {
        return Fail(playing_ + ": the defeat screen came up; " + LevelOutcome::Result(frame).dump());
    }
    // The victory screen's time counts from the win: a replay may end holding the gas, and
    // how long the drive to the goal then takes varies with the physics, not with the screen.
    if (levelStep_ == LevelStep::Playing && gm && gm->gameEnded) {
        levelStep_ = LevelStep::Won;
        levelEnd_ = frame;
    }
    if (frame - levelEnd_ > Frames(kLevelOverrun)) {
        const char* why = levelStep_ == LevelStep::Playing ? ": the winning replay ran out and the level did not end; "
                          : levelStep_ == LevelStep::Won   ? ": the level was won but its victory screen never offered Continue; "
                                                           : ": the victory screen did not lead back to the map; ";
        return Fail(playing_ + why + LevelOutcome::Result(frame).dump());
    }
    if (levelStep_ == LevelStep::Leaving) {
        if (Shown("Victoria/Panel2/Map") && !wins.back().secondPanel && frame - scriptStart_ >= Frames(kPause)) {
            wins.back().secondPanel = true;
            Press(frame, "Victoria/Panel2/Map", "back to the map from the best-friend panel");
        }
        return;
    }
    const VictoryController* victory = GameObject::FindObjectOfType<VictoryController>();
    if (!victory || !Shown("Victoria/Panel1/Continue")) return;
    // The screen has been up a moment, as a person reads it.
    if (victorySince_ < 0) victorySince_ = frame;
    if (frame - victorySince_ < Frames(kPause)) return;
    Win win;
    win.quest = playing_;
    if (const Quest* quest = GeneralManager::Instance ? GeneralManager::Instance->FindQuest(playing_) : nullptr) {
        win.character = quest->idCharacter;
    }
    // As a person reads the screen: the filled hearts in its row, and its best-friend look.
    win.heartsShown = 0;
    if (GameObject* row = victory->heartProgress.get()) {
        for (int i = 0; i < row->transform()->childCount(); ++i) {
            Transform* slot = row->transform()->GetChild(i);
            if (slot->childCount() > 0 && slot->GetChild(0)->gameObject()->activeSelf()) ++win.heartsShown;
        }
    }
    const Animator* look = victory->GetComponent<Animator>();
    win.bestFriend = look && look->GetBool("isBff");
    wins.push_back(win);
    won_.insert(playing_);
    std::erase(toPlay_, playing_);
    levelStep_ = LevelStep::Leaving;
    levelEnd_ = frame;
    // Done with the level: the fingers come off the keys its replay left held.
    for (KeyCode key : levelKeys_) {
        if (Input::GetKey(key)) Input::ReleaseKey(key);
    }
    levelKeys_.clear();
    Press(frame, "Victoria/Panel1/Continue", "continue after " + playing_);
}
