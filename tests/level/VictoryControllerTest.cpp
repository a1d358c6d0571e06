// The victory screen on a real track: the win completes the quest in the
// store and gives its character a heart the first time, the screen shows the
// character's hearts with the newest in its place, and the tenth heart plays
// the best-friend variant with its second panel.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelUiTest.h"
#include "level/VictoryController.h"
#include "localization/SetText.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Text.h"
#include "progression/QuestStatus.h"

// Each test seeds PlayerPrefs if it needs to, opens the track, lets Win play it to the end, then
// reads the screen by object path and the stored progress by key. Seeds go in before OpenTrack, so
// the level starts with them in place.
class VictoryControllerTest : public LevelUiTest {
protected:
    static VictoryController& Victory() { return *Get<VictoryController>("Victoria"); }
    // The count comes from the controller's JSON dump; get<int> throws if the field is missing or
    // not a number.
    static int Hearts() { return Victory().Dump()["numCorazones"].get<int>(); }
    static bool HeartFull(int slot) { return Shown("Victoria/Panel1/Hearts/Slot" + std::to_string(slot) + "/Full"); }
    // The place is the sibling index within the row, which matches the slot numbers: with 4 hearts
    // the newest stands at index 3.
    static int NewHeartPlace() { return At("Victoria/Panel1/NewHeartRow/NewHeart")->transform()->GetSiblingIndex(); }
    static bool Bff() { return Get<Animator>("Victoria")->GetBool("isBff"); }
    // The frames after the key let the press be handled, so the active scene can be checked right
    // after this returns.
    void Escape() {
        Input::PressKey(KeyCode::Escape);
        Input::ReleaseKey(KeyCode::Escape);
        Frames(2);
    }

    // Drives to the goal and waits for the screen (2 s after the goal).
    void Win() {
        // A failed ASSERT here leaves only Win, not the test that called it, so later checks in
        // the test still run.
        ASSERT_TRUE(RunUntil([] { return Gm().gameEnded; }, 60, 1)) << "the goal";
        EXPECT_FALSE(Shown("HUD"));
        // The 2.5 s limit leaves half a second beyond the delay before the screen shows.
        ASSERT_TRUE(RunUntil([] { return Shown("Victoria"); }, 2.5f)) << "the victory screen";
    }
};

TEST_F(VictoryControllerTest, AFirstWinCompletesTheQuestWithAHeartAndGoesBackToTheMenu) {
    OpenTrack();
    Win();
    EXPECT_EQ(PlayerPrefs::GetInt("Level41", 0), static_cast<int>(QuestStatus::Completed));
    EXPECT_EQ(PlayerPrefs::GetInt("Rosa", 0), 1);
    EXPECT_EQ(Hearts(), 1);
    EXPECT_TRUE(HeartFull(0));
    // Slot 0 was checked above, so the loop starts at 1 and covers the nine slots that must stay
    // empty.
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(HeartFull(i)) << "slot " << i;
    EXPECT_EQ(NewHeartPlace(), 0) << "the newest heart sits on slot 0";
    EXPECT_EQ(Get<Text>("Victoria/Panel1/Cargo/Count")->text, std::to_string(Gm().endCargament));
    EXPECT_EQ(Get<SetText>("Victoria/Panel1/Message")->textCode, "f_0");
    EXPECT_FALSE(Bff());
    // The wait gives a wrongly opened second panel time to appear before its absence is checked.
    Frames(120);
    EXPECT_TRUE(Shown("Victoria/Panel1")) << "no second panel for a friend under ten hearts";
    EXPECT_FALSE(Shown("Victoria/Panel2"));

    Escape();  // the screen's way on, as its green button
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MenuPrincipal") << "straight back to the menu";
}

TEST_F(VictoryControllerTest, AReplayOfACompletedQuestGivesNoNewHeart) {
    PlayerPrefs::SetInt("Level41", static_cast<int>(QuestStatus::Completed));
    PlayerPrefs::SetInt("Rosa", 4);
    OpenTrack();
    Win();
    EXPECT_EQ(PlayerPrefs::GetInt("Rosa", 0), 4);
    EXPECT_EQ(Hearts(), 4);
    // With 4 hearts, slots 0 to 3 are full and 4 to 9 empty; a fifth full slot would mean the
    // replay was rewarded.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(HeartFull(i), i < 4) << "slot " << i;
    EXPECT_EQ(NewHeartPlace(), 3);
}

TEST_F(VictoryControllerTest, TheTenthHeartMakesABestFriendWithASecondPanel) {
    // Nine stored hearts and a quest not yet completed: the win adds one, which reaches ten
    // exactly.
    PlayerPrefs::SetInt("Rosa", 9);
    OpenTrack();
    Win();
    EXPECT_EQ(Hearts(), 10);
    EXPECT_TRUE(Bff());
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(HeartFull(i));
    // Nothing is pressed here: the panel has to open by itself within 3 s.
    ASSERT_TRUE(RunUntil([] { return Shown("Victoria/Panel2"); }, 3)) << "the best-friend animation opens it";
    EXPECT_FALSE(Shown("Victoria/Panel1"));
    Frames(1);
    const std::string state = Get<Animator>("Victoria")->currentState();
    // rfind with position 0 can match only at the start, so this tests for the prefix "Panel2" and
    // accepts whatever follows it.
    EXPECT_EQ(state.rfind("Panel2", 0), 0u) << "the second panel's animation plays, not " << state;
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level41") << "still on the level";
    Escape();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MenuPrincipal") << "Escape leaves the second panel for the map";
}

TEST_F(VictoryControllerTest, WithoutTheProgressionManagerTheScreenEndsAsForABestFriend) {
    OpenTrack();
    // The manager goes after the track is open but before the win, so the level loads normally and
    // only the ending runs without it.
    Object::DestroyImmediate(general->gameObject());
    ASSERT_FALSE(GeneralManager::Instance);
    Win();
    EXPECT_EQ(Hearts(), 10);
    EXPECT_TRUE(Bff());
    EXPECT_NE(PlayerPrefs::GetInt("Level41", 0), static_cast<int>(QuestStatus::Completed)) << "nothing was completed";
    EXPECT_TRUE(Shown("Victoria/Panel1/Cargo"));
    // The step to the second panel is called directly here instead of waiting for the animation to
    // make it.
    Victory().GoNextPanel();
    Frames(1);
    EXPECT_TRUE(Shown("Victoria/Panel2"));
    EXPECT_FALSE(Shown("Victoria/Panel1"));
}
