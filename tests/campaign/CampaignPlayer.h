#pragma once
// A player for the whole game, run inside the game program's own loop (as a
// RunHook of Application::Run): from the splash it waits for the map, answers
// whatever the map puts in front of it (an ad, the rate prompt, a new friend),
// notes every quest notification as it shows, and opens the quests in the
// order they were announced, alternately from the notification itself, the
// character's pin or the task list's card. In a level it plays the level's
// committed winning replay (tests/replays/ID-win.json) with the frames counted
// from the level's first frame as `--quest ID --replay` counts them, then
// leaves by the victory screen's button. Every step is a replay fed through
// the replay player: a press on a UI element by its path, or a tap on a point.
//
// A quest that has no level scene or no winning replay is left announced. The
// run ends once the map has been quiet for a while with nothing playable left,
// or on a fault of the game (a defeat, a level that does not end, a quest
// announced twice, a menu that never offers what was announced), which is
// kept in `fault` and ends the run at once.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/run/ReplayPlayer.h"
#include "platform/host/RunHook.h"
#include "platform/math/Vector2.h"

class GameObject;

class CampaignPlayer : public RunHook {
public:
    // What one level's victory screen showed.
    struct Win {
        std::string quest;
        int character = -1;
        int heartsShown = -1;   // the victory screen's count
        bool bestFriend = false;  // its best-friend variant ("isBff")
        bool secondPanel = false; // the best-friend panel was passed through
    };
    struct Announcement {
        std::string quest;
        int completedBefore = 0;  // quests completed by then
    };

    explicit CampaignPlayer(std::filesystem::path replays);

    // The next Application::Run is played by `player`, which outlives the run.
    static void Arm(CampaignPlayer& player);

    float FixedFrameTime() const override { return kFrameTime; }
    bool DecidesLength() const override { return true; }
    void BeforeFrame(long long frame) override;
    bool AfterFrame(long long frame, bool settled) override;

    // What the run saw.
    std::string fault;
    std::vector<Announcement> announced;
    std::vector<std::string> opened;       // quests opened, with the way ("Level0 by notification")
    std::vector<Win> wins;
    std::vector<std::string> skipped;      // announced quests with no scene or no winning replay
    std::vector<std::string> heartKeys;    // store key of each character's hearts
    std::vector<std::string> tableOrder;   // the catalogue's quest ids
    std::vector<std::vector<std::string>> prerequisites;  // by catalogue order
    bool endedQuietly = false;
    std::vector<std::string> steps;        // "frame: what was done", for messages

    static constexpr float kFrameTime = 0.0166667f;

private:
    enum class Route { Notification, Pin, Card };
    enum class LevelStep { Start, Playing, Won, Leaving };

    void Fail(const std::string& why);
    void Press(long long frame, const std::string& path, const std::string& label);
    void Tap(long long frame, GameObject* element, const std::string& label);
    void Script(long long frame, const std::string& eventsJson, const std::string& label);
    void WatchAnnouncements();
    void OnMenu(long long frame);
    void OnLevel(long long frame);
    bool Playable(const std::string& quest) const;
    bool Arrived(const std::string& key, bool shown, long long frame);
    bool Arrived(const std::string& path, long long frame);
    bool OpenNext(long long frame, const std::string& quest);

    std::filesystem::path replays_;
    std::unique_ptr<ReplayPlayer> script_;
    long long scriptStart_ = 0;
    bool levelScript_ = false;

    std::string scene_;            // the active scene as last seen
    long long sceneSince_ = 0;     // the frame it was first seen
    long long quietSince_ = -1;    // the map with nothing on it, since
    std::vector<std::string> toPlay_;  // announced, not yet won, in announcement order
    std::set<unsigned long long> seenNotifications_;
    std::map<std::string, long long> arrivedAt_;  // an element's first frame on screen
    std::set<std::string> won_;
    std::string playing_;          // the quest opened last
    bool pinOpened_ = false;       // the pin's details are up for playing_
    bool tasksOpened_ = false;     // the task list is up for playing_
    Vector2 lastLook_{-1, -1};     // where the pin was when the map was last moved towards it
    LevelStep levelStep_ = LevelStep::Start;
    std::set<KeyCode> levelKeys_;  // keys the level's replay presses
    long long levelEnd_ = -1;      // the frame the winning replay ran out, the level was won, or the way out was taken
    long long victorySince_ = -1;  // the frame the victory screen's button was first seen
};
