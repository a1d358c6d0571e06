#pragma once
// The main menu: the farm map with one pin per character, the phone that
// rings when quests arrive, the quest notifications, the task list, the
// friends screens, the new-friend introduction and the rate prompt.
//
// Each time the menu scene starts it decides what comes first: after launch
// the splash overlay (the notifications wait until it clears
// GeneralManager.fromSplash); back from a level the rate prompt when it is due,
// else an interstitial ad. Then the chain: the introduction of a newly met
// character, the phone ringing, and 2 s later the waiting quests shown one at a
// time, each saved Unlocked as it shows. The map shows each character's last
// playable quest on its pin and pans to the last one, 5 layout units a frame
// until it arrives or a press on the map stops it.
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class AudioSource;
class Button;
class DisableSplash;
class FriendProgress;
class FriendQuestLog;
class Image;
class LevelButton;
class RectTransform;
class SetText;

class MainMenuController : public Component {
public:
    // Settings.
    std::vector<Ref<LevelButton>> questButtons;  // by character
    std::vector<Vector2> listaPuntos;            // by character: the map position showing its pin
    Ref<RectTransform> levelButton;              // the map, which pans
    Ref<Button> buttonPhoneNotif;
    Ref<GameObject> taskNotification;            // the task badge
    Ref<GameObject> notifQuestInst;              // notification template (inactive)
    Ref<GameObject> notifSpawnPoint;
    Ref<GameObject> questCardInst;               // task card template
    Ref<GameObject> questCardContent;
    Ref<Animator> taskAnimator;                  // its object is the task-list panel
    Ref<GameObject> friendCanvas;
    Ref<FriendProgress> friendProgress;
    Ref<FriendQuestLog> friendQuestLog;
    Ref<Animator> friendAnim;                    // its object is the new-friend panel
    Ref<Image> friend_;                          // the new friend's portrait ("friend" in scenes)
    Ref<SetText> friendAnsewrSetText;
    Ref<SetText> friendSetText;
    Ref<DisableSplash> disableSplash;
    Ref<GameObject> RateWindow;

    // State.
    static inline Ref<MainMenuController> Instance;
    std::vector<Ref<GameObject>> objectNotificationQueue;
    Ref<AudioSource> splashAS;
    bool playmenumusic = false;
    bool stopdrag = false;
    Vector2 previousPos;
    Ref<AudioSource> aSnewCharacter;

    void PrepareNotifications();
    void ChekIfNotificacion();
    void OpenNotification();
    void ShowNextNofif();
    void UpdateMap();
    void CloseDetails();
    void NewFriend();
    void CloseNewFriend();
    bool OpenRateWindow();
    void CloseRate();
    void OpenTasks();
    void CloseTasks();
    void OpenFriends();
    void CloseFriends();
    void CloseFriendsToQuestLog();
    void ButtonFriendQuestLog(int personaje);
    void OpenFriendQuestLog();
    void CloseFriendQuestLog();
    void CloseAllFriendQuesLog();
    void CloseFriendCanvas();

    // The map's pan is running.
    bool panning() const { return panning_; }
    // A press or a hand move on the map stops the running pan; with no pan running it
    // leaves nothing behind, so the next pan still reaches its pin.
    void StopPan() {
        if (panning_) stopdrag = true;
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(Schema<MainMenuController>& s);

private:
    Routine DelayedNotifications();
    Routine Pan(Vector2 target);
    void RequestMenuMusic();
    void UnlockFirstWaiting();

    int panGeneration_ = 0;  // a newer pan ends the one before
    bool panning_ = false;
};
