/*
 * Runs the main menu: its music, the chain of notices at entry, the map with its pins, and the
 * task and friends screens. Start chooses how the menu begins, and PrepareNotifications then leads
 * either to a new friend's introduction or straight to the ringing phone and the map. Quests
 * waiting in GeneralManager::questsToNotify become Unlocked one at a time as their notices are
 * shown, and that status is what the map and the task list select by. The friends screens pass
 * control back and forth through closing animations, with this class as the switchboard between
 * the list and the quest log.
 */
#include "menus/MainMenuController.h"

#include <cmath>

#include "ads/Ads.h"
#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "localization/SetText.h"
#include "menus/DisableSplash.h"
#include "menus/FriendProgress.h"
#include "menus/FriendQuestLog.h"
#include "menus/LevelButton.h"
#include "menus/MapScroller.h"
#include "menus/MenuSound.h"
#include "menus/NotifQuest.h"
#include "menus/QuestCard.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/object/Transform.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/GeneralManager.h"

void MainMenuController::Describe(Schema<MainMenuController>& s) {
    s.Field("questButtons", &MainMenuController::questButtons);
    s.Field("listaPuntos", &MainMenuController::listaPuntos);
    s.Field("levelButton", &MainMenuController::levelButton);
    s.Field("buttonPhoneNotif", &MainMenuController::buttonPhoneNotif);
    s.Field("taskNotification", &MainMenuController::taskNotification);
    s.Field("notifQuestInst", &MainMenuController::notifQuestInst);
    s.Field("notifSpawnPoint", &MainMenuController::notifSpawnPoint);
    s.Field("questCardInst", &MainMenuController::questCardInst);
    s.Field("questCardContent", &MainMenuController::questCardContent);
    s.Field("taskAnimator", &MainMenuController::taskAnimator);
    s.Field("friendCanvas", &MainMenuController::friendCanvas);
    s.Field("friendProgress", &MainMenuController::friendProgress);
    s.Field("friendQuestLog", &MainMenuController::friendQuestLog);
    s.Field("friendAnim", &MainMenuController::friendAnim);
    // The member has a trailing underscore because friend is a C++ keyword; the registered name
    // does without it.
    s.Field("friend", &MainMenuController::friend_);
    s.Field("friendAnsewrSetText", &MainMenuController::friendAnsewrSetText);
    s.Field("friendSetText", &MainMenuController::friendSetText);
    s.Field("disableSplash", &MainMenuController::disableSplash);
    s.Field("RateWindow", &MainMenuController::RateWindow);
    s.Field("objectNotificationQueue", &MainMenuController::objectNotificationQueue);
    s.Field("playmenumusic", &MainMenuController::playmenumusic);
    s.Field("stopdrag", &MainMenuController::stopdrag);
    s.Field("previousPos", &MainMenuController::previousPos);
    s.Operation("PrepareNotifications", &MainMenuController::PrepareNotifications);
    s.Operation("ChekIfNotificacion", &MainMenuController::ChekIfNotificacion);
    s.Operation("OpenNotification", &MainMenuController::OpenNotification);
    s.Operation("ShowNextNofif", &MainMenuController::ShowNextNofif);
    s.Operation("UpdateMap", &MainMenuController::UpdateMap);
    s.Operation("CloseDetails", &MainMenuController::CloseDetails);
    s.Operation("NewFriend", &MainMenuController::NewFriend);
    s.Operation("CloseNewFriend", &MainMenuController::CloseNewFriend);
    s.Operation("CloseRate", &MainMenuController::CloseRate);
    s.Operation("OpenTasks", &MainMenuController::OpenTasks);
    s.Operation("CloseTasks", &MainMenuController::CloseTasks);
    s.Operation("OpenFriends", &MainMenuController::OpenFriends);
    s.Operation("CloseFriends", &MainMenuController::CloseFriends);
    s.Operation("CloseFriendsToQuestLog", &MainMenuController::CloseFriendsToQuestLog);
    s.Operation("ButtonFriendQuestLog", &MainMenuController::ButtonFriendQuestLog);
    s.Operation("OpenFriendQuestLog", &MainMenuController::OpenFriendQuestLog);
    s.Operation("CloseFriendQuestLog", &MainMenuController::CloseFriendQuestLog);
    s.Operation("CloseAllFriendQuesLog", &MainMenuController::CloseAllFriendQuesLog);
    s.Operation("CloseFriendCanvas", &MainMenuController::CloseFriendCanvas);
}

namespace {
// An entry of a per-character or per-cargo list; a list too short for the table is a
// content fault, reported once per lookup rather than read past its end.
template <class T>
const T* Entry(const std::vector<T>& list, int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(list.size())) return &list[index];
    Log::Error(std::string(what) + " has no entry " + std::to_string(index));
    return nullptr;
}

// For callers that can carry on with a default: a missing sprite or clip is logged by Entry and
// becomes T{}.
template <class T>
T EntryOr(const std::vector<T>& list, int index, const char* what) {
    const T* e = Entry(list, index, what);
    return e ? *e : T{};
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void MainMenuController::Awake() {
    Instance = this;
    Time::SetTimeScale(1);
    // The splash music's source is held here in splashAS, so the manager is given this callback to
    // stop it.
    GeneralManager::SetSplashMusicStopper(this, [this] {
        AudioManager* audio = AudioManager::Instance.get();
        if (audio && splashAS) audio->StopSound(splashAS.get());
    });
}

// Takes one of three ways in. Coming from the splash, it plays the splash music and leaves the
// notices to a coroutine. With a rate prompt due and not yet shown, the prompt takes the place of
// both the ad and the notices. Otherwise it asks for the ad and starts the notices at once. The
// early returns keep these from overlapping.
void MainMenuController::Start() {
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager) {
        Log::Error("the main menu needs the progression manager; is the scene started without it?");
        return;
    }
    if (manager->fromSplash) {
        AudioList* list = AudioList::instance.get();
        if (list) splashAS = MenuSound::Play(list->splash_music, list->splash_music_vol);
        StartCoroutine(DelayedNotifications());
        return;
    }
    if (DisableSplash* splash = disableSplash.get()) splash->Disable();
    if (manager->rateWindowReadyToShow_ && !manager->rateWindowAlreadyShown_) {
        OpenRateWindow();
        Log::Write("SALRATE");
        return;
    }
    Log::Write("SALAUDIO");
    if (Ads* ads = Ads::Instance.get()) ads->ShowInterstitial();
    PrepareNotifications();
}

Routine MainMenuController::DelayedNotifications() {
    // A manager that has gone ends the wait as well, since fromSplash could then never be read as
    // false; PrepareNotifications returns at once in that case.
    co_await Until{[] { return !GeneralManager::Instance || !GeneralManager::Instance->fromSplash; }};
    PrepareNotifications();
}

void MainMenuController::Update() {
    // Menu music holds back while splashAS is set. After that, playmenumusic lets this request
    // through once instead of every frame.
    if (splashAS || playmenumusic) return;
    playmenumusic = true;
    RequestMenuMusic();
}

void MainMenuController::RequestMenuMusic() {
    AudioManager* audio = AudioManager::Instance.get();
    AudioList* list = AudioList::instance.get();
    if (audio && list) audio->PlayMusic(list->menu_music, list->menu_music_vol);
}

// ---------------------------------------------------------------- the notification chain

void MainMenuController::PrepareNotifications() {
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager) return;
    if (manager->newCharacter) {
        // Cleared before the introduction so that the next pass does not greet the same friend
        // again. The return leaves the phone for CloseNewFriend, which resumes the chain when the
        // panel is dismissed.
        manager->newCharacter = false;
        NewFriend();
        return;
    }
    // The splash music keeps its turn; Update asks for the menu music once splashAS is no longer
    // set.
    if (!splashAS) RequestMenuMusic();
    ChekIfNotificacion();
    UpdateMap();
}

// Needs a live manager, which PrepareNotifications has checked before calling. The menu music is
// stopped first so that the character's own clip plays without it.
void MainMenuController::NewFriend() {
    GeneralManager* manager = GeneralManager::Instance.get();
    const int n = manager->newCharacterId;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->StopMusic(true);
    if (AudioList* list = AudioList::instance.get()) {
        aSnewCharacter = MenuSound::Play(EntryOr(list->newCharacter_clip, n, "newCharacter_clip"),
                                         list->newCharacter_clip_vol);
    }
    if (Animator* panel = friendAnim.get()) panel->gameObject()->SetActive(true);
    if (Image* portrait = friend_.get()) {
        portrait->sprite = EntryOr(manager->personajeSquareSprite, n, "personajeSquareSprite");
    }
    if (SetText* answer = friendAnsewrSetText.get()) {
        // The codes are built from the character number: for character 3 they are presentacion_3
        // and respuesta_3. A new character therefore needs a text under both, and the code has to
        // be set before CheckAndChangeText is called.
        answer->textCode = "presentacion_" + std::to_string(n);
        answer->CheckAndChangeText();
    }
    if (SetText* line = friendSetText.get()) {
        line->textCode = "respuesta_" + std::to_string(n);
        line->CheckAndChangeText();
    }
}

void MainMenuController::CloseNewFriend() {
    AudioManager* audio = AudioManager::Instance.get();
    if (audio && aSnewCharacter) audio->StopSound(aSnewCharacter.get());
    // NewFriend stopped the menu music, so it is requested again here unless the splash music is
    // still holding its place.
    if (!splashAS) RequestMenuMusic();
    if (Animator* panel = friendAnim.get()) panel->gameObject()->SetActive(false);
    ChekIfNotificacion();
}

void MainMenuController::ChekIfNotificacion() {
    Button* phone = buttonPhoneNotif.get();
    if (phone) {
        phone->gameObject()->SetActive(true);
        // The phone is visible but inert by default; it becomes pressable further down, once a
        // quest is known to be waiting.
        phone->interactable = false;
    }
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager || manager->questsToNotify.empty()) return;
    if (AudioList* list = AudioList::instance.get()) {
        MenuSound::Play(list->newQuestNotification_clip, list->newQuestNotification_clip_vol);
    }
    if (phone) phone->interactable = true;
    // Opens the notice without a press if the player leaves the phone ringing. The string has to
    // match the one given to CancelInvoke in OpenNotification, or a press would not cancel the
    // timed call.
    Invoke("OpenNotification", 2);
}

// Takes the quest at the head of the waiting list, marks it Unlocked, saves it and drops it from
// the list. UpdateMap and OpenTasks pass over quests with another status, so a redraw meant to
// include this one has to come after this call. The pointer is copied out first because the erase
// removes its entry.
void MainMenuController::UnlockFirstWaiting() {
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager || manager->questsToNotify.empty()) return;
    Quest* quest = manager->questsToNotify.front();
    quest->_status = QuestStatus::Unlocked;
    quest->Save();
    manager->questsToNotify.erase(manager->questsToNotify.begin());
}

void MainMenuController::OpenNotification() {
    // The ringing phone may be pressed before the timed call comes; either way it runs once.
    CancelInvoke("OpenNotification");
    if (Button* phone = buttonPhoneNotif.get()) phone->interactable = false;
    GeneralManager* manager = GeneralManager::Instance.get();
    // Only scheduled while a quest waits; one that has gone meanwhile leaves nothing to show.
    if (!manager || manager->questsToNotify.empty() || !notifQuestInst) return;
    if (taskNotification) taskNotification->SetActive(true);
    // Notices are built for the whole list before the first quest is unlocked, because
    // UnlockFirstWaiting erases from the vector walked here. Both lists keep the same order: with
    // three quests waiting, three notices are queued, the first of each is used up below, and two
    // of each remain for ShowNextNofif.
    for (Quest* quest : manager->questsToNotify) {
        GameObject* shown = Instantiate(notifQuestInst.get(), notifSpawnPoint ? notifSpawnPoint->transform() : nullptr);
        objectNotificationQueue.push_back(shown);
        if (NotifQuest* notif = shown->GetComponent<NotifQuest>()) {
            notif->SetUpTaskDetail(EntryOr(manager->notifQuestSprite, quest->idCharacter, "notifQuestSprite"),
                                   std::to_string(quest->cargoToPass), std::to_string(quest->timeToQuest),
                                   EntryOr(manager->cargamentosSprite, quest->cargoType, "cargamentosSprite"),
                                   quest->idQuest, quest->cargoType);
        }
    }
    // front() is valid because the check above guarantees at least one quest, and the loop queued
    // a notice for it.
    if (GameObject* first = objectNotificationQueue.front().get()) first->SetActive(true);
    UnlockFirstWaiting();
    objectNotificationQueue.erase(objectNotificationQueue.begin());
    // Comes after the unlock so that the quest just announced gets its pin.
    UpdateMap();
}

// Steps both lists forward together, so the notice shown and the quest unlocked stay the same one.
// Once the notices run out, ChekIfNotificacion either rings again for quests still waiting or
// leaves the phone inert.
void MainMenuController::ShowNextNofif() {
    if (objectNotificationQueue.empty()) {
        ChekIfNotificacion();
        return;
    }
    UnlockFirstWaiting();
    if (GameObject* next = objectNotificationQueue.front().get()) next->SetActive(true);
    if (taskNotification) taskNotification->SetActive(true);
    objectNotificationQueue.erase(objectNotificationQueue.begin());
}

// ---------------------------------------------------------------- the map

void MainMenuController::UpdateMap() {
    // Hiding every pin first removes those of characters that no longer have an Unlocked quest;
    // the loop below brings back the rest.
    for (const Ref<LevelButton>& pin : questButtons) {
        if (pin) pin->NoQuest();
    }
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager) return;
    int last = -1;
    for (const auto& quest : manager->allQuests) {
        if (quest->_status != QuestStatus::Unlocked) continue;
        const Ref<LevelButton>* pin = Entry(questButtons, quest->idCharacter, "questButtons");
        // A quest without a pin is passed over before last changes, so the map does not pan to a
        // character that has nothing to show there.
        if (!pin || !*pin) continue;
        (*pin)->SetUpTaskDetail(std::to_string(quest->cargoToPass), std::to_string(quest->timeToQuest),
                                EntryOr(manager->cargamentosSprite, quest->cargoType, "cargamentosSprite"),
                                quest->idQuest);
        // Later rows win, both for a pin's contents and for the pan. If the Unlocked quests belong
        // to characters 0, 2 and 0 in table order, pin 0 shows the third quest, pin 2 the second,
        // and the map moves to listaPuntos entry 0.
        last = quest->idCharacter;
    }
    if (last < 0) return;
    if (const Vector2* target = Entry(listaPuntos, last, "listaPuntos")) StartCoroutine(Pan(*target));
}

// Moves the map towards the target by up to 5 units a frame, so its speed follows the frame rate.
// It ends on arrival, when stopdrag is set, when the map object is gone, or when a newer pan
// starts.
Routine MainMenuController::Pan(Vector2 target) {
    // Each pan takes its own number; an older one still running sees after its next frame that the
    // number has moved on and gives way, so two pans do not pull the map in different directions
    // for long.
    const int generation = ++panGeneration_;
    panning_ = true;
    stopdrag = false;
    // A pin near the map's edge is shown as far as the map goes: on a wide or a square
    // screen the map cannot centre it without uncovering the screen beside it.
    if (levelButton) {
        if (const MapScroller* scroller = levelButton->GetComponent<MapScroller>()) target = scroller->Clamp(target);
    }
    while (RectTransform* map = levelButton.get()) {
        previousPos = map->anchoredPosition;
        const Vector2 toTarget = target - previousPos;
        const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
        // Landing exactly on the target within 5 units prevents overshooting, and also avoids
        // dividing by a distance of zero. A target 12 units away is reached in steps of 5, 5 and
        // 2.
        map->anchoredPosition = distance <= 5 ? target : previousPos + toTarget * (5 / distance);
        co_await NextFrame{};
        if (generation != panGeneration_) co_return;  // a newer pan took over
        // Measured after the frame has passed, so it includes whatever else moved or held the map
        // meanwhile. Once on the target the next step is 0, which is under 0.5 and ends the loop;
        // a map held in place ends it the same way.
        const Vector2 moved = map->anchoredPosition - previousPos;
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < 0.5f || stopdrag) {
            stopdrag = false;
            break;
        }
    }
    // A pan that was overtaken returns before this line, because the flag then belongs to the
    // newer one.
    panning_ = false;
}

void MainMenuController::CloseDetails() {
    for (const Ref<LevelButton>& pin : questButtons) {
        if (pin) pin->CloseDetails();
    }
}

// ---------------------------------------------------------------- rate prompt

bool MainMenuController::OpenRateWindow() {
    GeneralManager* manager = GeneralManager::Instance.get();
    // False means there was nothing to open: no manager, or the prompt has been shown before. The
    // flag set next blocks a repeat in this session, and the stored value records the showing
    // beyond it.
    if (!manager || manager->rateWindowAlreadyShown_) return false;
    manager->rateWindowAlreadyShown_ = true;
    if (RateWindow) RateWindow->SetActive(true);
    PlayerPrefs::SetInt(manager->PP_RateShown, 1);
    PlayerPrefs::Save();
    return true;
}

void MainMenuController::CloseRate() {
    Log::Write("AG");
    if (!RateWindow) return;
    // Starts the closing animation and nothing more; the window is not deactivated here.
    if (Animator* a = RateWindow->GetComponent<Animator>()) a->SetTrigger("Close");
}

// ---------------------------------------------------------------- task list

void MainMenuController::OpenTasks() {
    MenuSound::Button();
    GeneralManager* manager = GeneralManager::Instance.get();
    if (manager && questCardInst) {
        for (const auto& quest : manager->allQuests) {
            // Selects by the same status as UpdateMap, but makes a card for every such quest,
            // whereas the map has room for one per character.
            if (quest->_status != QuestStatus::Unlocked) continue;
            GameObject* card =
                Instantiate(questCardInst.get(), questCardContent ? questCardContent->transform() : nullptr);
            card->SetActive(true);
            if (QuestCard* c = card->GetComponent<QuestCard>()) {
                c->SetUpTaskDetail(EntryOr(manager->questCardSprite, quest->idCharacter, "questCardSprite"),
                                   std::to_string(quest->cargoToPass), std::to_string(quest->timeToQuest),
                                   EntryOr(manager->cargamentosSprite, quest->cargoType, "cargamentosSprite"),
                                   quest->idQuest);
            }
        }
    }
    if (Animator* panel = taskAnimator.get()) panel->gameObject()->SetActive(true);
    // Opening the list also takes down the notice panel that OpenNotification and ShowNextNofif
    // put up.
    if (taskNotification) taskNotification->SetActive(false);
}

void MainMenuController::CloseTasks() {
    MenuSound::Button();
    if (Animator* panel = taskAnimator.get()) panel->SetTrigger("Close");
}

// ---------------------------------------------------------------- friends

void MainMenuController::OpenFriends() {
    // Also the way back from a quest log, since FriendQuestLog::Disable calls this; the button
    // sound is heard then too. The canvas is turned on before the list inside it is opened.
    MenuSound::Button();
    if (friendCanvas) friendCanvas->SetActive(true);
    if (FriendProgress* list = friendProgress.get()) list->Open();
}

void MainMenuController::CloseFriends() {
    MenuSound::Button();
    if (FriendProgress* list = friendProgress.get()) list->CloseAll();
}

// Uses Close where CloseFriends uses CloseAll: this way the list's Disable goes on to the quest
// log instead of leaving the friends screens.
void MainMenuController::CloseFriendsToQuestLog() {
    MenuSound::Button();
    if (FriendProgress* list = friendProgress.get()) list->Close();
}

void MainMenuController::ButtonFriendQuestLog(int personaje) {
    MenuSound::Button();
    CloseFriendsToQuestLog();
    // Fills the log while the list is still animating out, so the content is ready before the log
    // is opened. A character number the log rejects leaves the previous friend's content in place.
    if (FriendQuestLog* log = friendQuestLog.get()) log->SetupQuestLog(personaje);
}

void MainMenuController::OpenFriendQuestLog() {
    MenuSound::Button();
    if (FriendQuestLog* log = friendQuestLog.get()) log->Open();
}

void MainMenuController::CloseFriendQuestLog() {
    MenuSound::Button();
    // Ends back in the friends list, through the log's Disable.
    if (FriendQuestLog* log = friendQuestLog.get()) log->Close();
}

void MainMenuController::CloseAllFriendQuesLog() {
    MenuSound::Button();
    // Sets the log's closeAll flag, so its Disable does not reopen the list.
    if (FriendQuestLog* log = friendQuestLog.get()) log->CloseAll();
}

void MainMenuController::CloseFriendCanvas() {
    MenuSound::Button();
    // Turns the whole canvas off at once, with no closing animation and so without passing through
    // either screen's Disable.
    if (friendCanvas) friendCanvas->SetActive(false);
}
