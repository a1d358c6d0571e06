// The friends list and a friend's quest log: who has been met, the hearts,
// which quests can be played, and the way between the screens.
#include "menus/MenuFixture.h"

#include "menus/FriendQuestLog.h"
#include "menus/HeartProgress.h"

#include <map>
#include "platform/object/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Drives the friends screens by pressing elements through their object paths and reads back what
// became visible, pressable or loaded. The fixture writes the progress store between the base
// set-up and the launch, so its tests start on the map with the same one friend met. A press
// starts an animated change of screen, so the tests step about 0.4 s of frames before looking for
// the screen that follows. The heart row is tested apart, on a bare engine with a row built by
// hand and no menu.
class Friends : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Rosa met, with two hearts, her first job done and her second open; nobody else met.
        for (auto [key, value] : {std::pair{"Rosa", 2}, {"Level0", 3}, {"Level1", 2}}) {
            PlayerPrefs::SetInt(key, value);
        }
        Launch();
        PastSplash();
    }
    static std::string FriendPath(int i) { return "Canvas/Friends/List/Box/Friend" + std::to_string(i); }
    static std::string QuestPath(int k) { return "Canvas/Friends/QuestLog/Box/Buttons/Quest" + std::to_string(k); }
};

TEST_F(Friends, TheListShowsWhoWasMetWithTheirHearts) {
    Click("Canvas/Hud/FriendsButton");
    ASSERT_TRUE(Shown("Canvas/Friends/List"));
    EXPECT_EQ(Get<Image>(FriendPath(0))->sprite, Sprite::Load("Pictures/Friends/RosaSquare"));
    EXPECT_TRUE(Shown(FriendPath(0) + "/Met"));
    EXPECT_TRUE(Get<Button>(FriendPath(0))->interactable);
    EXPECT_EQ(Get<HeartProgress>(FriendPath(0) + "/Met/Hearts")->shownHearts(), 2);
    for (int i = 1; i < 4; ++i) {
        // Loading a sprite by its own name gives back the same sprite, so the name checked next is
        // a real picture's path.
        EXPECT_EQ(Get<Image>(FriendPath(i))->sprite, Sprite::Load(Get<Image>(FriendPath(i))->sprite->name()));
        EXPECT_THAT(Get<Image>(FriendPath(i))->sprite->name(), ::testing::EndsWith("Locked"));
        EXPECT_FALSE(Get<Button>(FriendPath(i))->interactable);
        EXPECT_FALSE(Shown(FriendPath(i) + "/Met"));
    }
    // A real choice has closed the list after 0.4 s, so half a second is long enough for a wrong
    // change of screen to show.
    Click(FriendPath(1));
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Canvas/Friends/List")) << "a friend not met cannot be chosen";

    Manager()->unlockAll = true;
    Key(KeyCode::Escape);
    Seconds(0.4f);
    EXPECT_FALSE(Shown("Canvas/Friends")) << "Escape leaves the friends screens";
    Click("Canvas/Hud/FriendsButton");
    EXPECT_TRUE(Get<Button>(FriendPath(3))->interactable) << "unlockAll treats everyone as met";
    // Nothing is stored for friend 3, yet the row reads 0, a friend met without hearts, and not
    // the -1 of one never met.
    EXPECT_EQ(Get<HeartProgress>(FriendPath(3) + "/Met/Hearts")->shownHearts(), 0);
}

TEST_F(Friends, AQuestLogNumbersTheFriendsQuestsAndOpensAPlayableOne) {
    Click("Canvas/Hud/FriendsButton");
    Click(FriendPath(0));
    EXPECT_TRUE(Shown("Canvas/Friends/List")) << "the list closes first";
    Seconds(0.4f);
    ASSERT_TRUE(Shown("Canvas/Friends/QuestLog"));
    EXPECT_FALSE(Shown("Canvas/Friends/List"));
    EXPECT_EQ(Get<FriendQuestLog>("Canvas/Friends/QuestLog")->personaje(), 0);
    EXPECT_EQ(Get<Image>("Canvas/Friends/QuestLog/Box/Portrait")->sprite, Sprite::Load("Pictures/Friends/RosaSquare"));
    EXPECT_EQ(Get<Image>("Canvas/Friends/QuestLog/Box/Fondo")->sprite,
              Sprite::Load("Pictures/Friends/RosaLogBackground"));
    EXPECT_EQ(Get<RectTransform>("Canvas/Friends/QuestLog/Box/Name")->sizeDelta,
              Sprite::Load("Pictures/Friends/RosaName")->size()) << "the name at its picture's size";
    EXPECT_EQ(Get<HeartProgress>("Canvas/Friends/QuestLog/Box/Hearts")->shownHearts(), 2);

    // Rosa's quests in table order: Level0 (done), Level1 (open), Level3 and Level9 (locked).
    struct Row {
        const char* number;
        bool playable;
        bool done;
    };
    // The numbers count within this friend's quests and are not level numbers: Level9 is her
    // fourth, at index 3, and shows 4. A playable row has an opaque number, a pressable button and
    // its NoTime part; a locked one drops to alpha 0.7 and hides that part.
    const Row rows[] = {{"1", true, true}, {"2", true, false}, {"3", false, false}, {"4", false, false}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Get<Text>(QuestPath(k) + "/Number")->text, rows[k].number);
        EXPECT_FLOAT_EQ(Get<Text>(QuestPath(k) + "/Number")->color.a, rows[k].playable ? 1.f : 0.7f);
        EXPECT_EQ(Get<Button>(QuestPath(k))->interactable, rows[k].playable);
        EXPECT_EQ(Shown(QuestPath(k) + "/NoTime"), rows[k].playable);
        EXPECT_EQ(Shown(QuestPath(k) + "/Done"), rows[k].done) << "the done mark on the finished job alone";
    }

    // The locked quest is pressed first, while no quest is current; after a playable one the null
    // check could not hold.
    Click(QuestPath(3));
    EXPECT_EQ(Manager()->_currentQuest, nullptr) << "a locked quest cannot be opened";
    Click(QuestPath(0));
    ASSERT_NE(Manager()->_currentQuest, nullptr);
    EXPECT_EQ(Manager()->_currentQuest->idQuest, "Level0");
    Frames(1);
    EXPECT_EQ(Scene(), "Level0") << "the level of a playable quest loads";
}

TEST_F(Friends, BackFromALogReturnsToTheListAndCloseAllLeavesForTheMap) {
    Click("Canvas/Hud/FriendsButton");
    Click(FriendPath(0));
    Seconds(0.4f);
    // The first visit leaves by Close and the second by Back, in that order, so a way out
    // remembered from the first would show as a missing list at the end.
    Click("Canvas/Friends/QuestLog/Box/Close");
    Seconds(0.4f);
    EXPECT_FALSE(Shown("Canvas/Friends/QuestLog"));
    EXPECT_FALSE(Shown("Canvas/Friends/List"));

    Click("Canvas/Hud/FriendsButton");
    Click(FriendPath(0));
    Seconds(0.4f);
    Click("Canvas/Friends/QuestLog/Box/Back");
    Seconds(0.4f);
    EXPECT_FALSE(Shown("Canvas/Friends/QuestLog"));
    EXPECT_TRUE(Shown("Canvas/Friends/List")) << "Back goes to the list, however the last log was left";
}

TEST(HeartRow, HeartsAppearOneSlotEveryTenthOfASecond) {
    Log::SetEcho(false);
    Engine engine;
    GameObject* row = GameObject::Create("Row");
    for (int i = 0; i < 5; ++i) {
        GameObject* slot = GameObject::Create("Slot");
        slot->transform()->SetParent(row->transform(), false);
        GameObject::Create("Full")->transform()->SetParent(slot->transform(), false);
    }
    auto* hearts = row->AddComponent<HeartProgress>();
    hearts->SetupCorazones(5);
    hearts->AppearCorazonesGradual(3);
    EXPECT_EQ(hearts->shownHearts(), 1) << "the others hidden, the first at once";
    // The game time at which each count of hearts first shows.
    std::map<int, double> firstShown;
    for (int frame = 0; frame < 40; ++frame) {
        engine.Frame(0.02f);
        // emplace keeps the time already stored for a count, so each entry holds the first frame
        // with that many hearts. Forty frames of 0.02 s make 0.8 s, far past the third heart, so a
        // fourth would have had time to appear.
        firstShown.emplace(hearts->shownHearts(), Time::timeAsDouble());
    }
    // One frame of 0.02 s is allowed for lateness, plus rounding; the third heart gets two frames,
    // since each of the two waits may end up to a frame late.
    EXPECT_NEAR(firstShown.at(2), 0.1, 0.021) << "the second after 0.1 s";
    EXPECT_NEAR(firstShown.at(3), 0.2, 0.041) << "the third after 0.2 s";
    EXPECT_EQ(hearts->shownHearts(), 3);
    EXPECT_EQ(firstShown.count(4), 0u);
    hearts->SetupCorazones(-1);
    EXPECT_EQ(hearts->shownHearts(), -1) << "a friend never met shows no row";
    Log::SetEcho(true);
}

}  // namespace
