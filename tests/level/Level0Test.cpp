// The first level, opened through its quest as a map pin opens it and driven
// with the gas held: the hint zone shows its hint, the checkpoint fires, the
// goal wins the level with all the hay aboard.
#include <gtest/gtest.h>

#include "LevelTest.h"
#include "progression/QuestStatus.h"

class Level0 : public LevelTest {
protected:
    void OpenLevel0() {
        GameObject* managers = Object::Instantiate(SceneManager::LoadPrefab("Managers/GeneralManager"));
        general = managers->GetComponent<GeneralManager>();
        Frames(1);
        general->OpenQuest("Level0");
        Frames(1);
        ASSERT_TRUE(GameManager::Instance) << "Level0 is listed and loads";
        ASSERT_TRUE(RunUntil([] { return Gm().started; }, 1));
    }
    static GameObject* Hint() { return GameObject::Find("TutorialCanvas")->transform()->Find("Hint")->gameObject(); }
};

TEST_F(Level0, DrivenWithTheGasHeldItIsWonWithTheHayAboard) {
    OpenLevel0();
    EXPECT_EQ(Gm().requiredCargament, 3);
    EXPECT_FALSE(Gm().hasTime) << "the tutorial has no time limit";
    EXPECT_EQ(CargoLeft(), 8) << "eight hay bales";
    ASSERT_FALSE(Hint()->activeSelf());

    ASSERT_TRUE(RunUntil([] { return Hint()->activeSelf(); }, 20, 1)) << "the hint zone shows the tutorial hint";
    EXPECT_EQ(Car().HoriTemp, 0.f) << "and cuts the pedal state";
    Hint()->SendMessage("Close");  // what its close control calls
    EXPECT_FALSE(Hint()->activeSelf());

    ASSERT_TRUE(RunUntil([] { return Gm().checkPointnum == 1; }, 40, 1)) << "over the hill to the checkpoint";
    ASSERT_TRUE(RunUntil([] { return Gm().gameEnded; }, 60, 1)) << "on to the goal";
    EXPECT_FALSE(Car().notifyBroke);
    EXPECT_GE(Gm().endCargament, 7) << "a gentle track keeps the cargo";
    EXPECT_FALSE(Gm().victoryMenu->activeSelf());
    Drive(2.2f, 0);
    EXPECT_TRUE(Gm().victoryMenu->activeSelf()) << "the victory screen 2 s after the win";
    EXPECT_EQ(PlayerPrefs::GetInt("Level0", -1), static_cast<int>(QuestStatus::Completed)) << "stored completed";
    EXPECT_EQ(PlayerPrefs::GetInt("Rosa", 0), 1) << "Rosa's first heart";
}

TEST_F(Level0, ASecondWinOfTheSameQuestGivesNoSecondHeart) {
    OpenLevel0();
    ASSERT_TRUE(RunUntil([] { return Gm().gameEnded; }, 120, 1));
    Drive(2.2f, 0);
    ASSERT_EQ(PlayerPrefs::GetInt("Rosa", 0), 1);

    Gm().ReloadLevel();
    Frames(1);
    ASSERT_TRUE(RunUntil([] { return Gm().started && !Gm().gameEnded; }, 1)) << "the level starts over";
    EXPECT_EQ(CargoLeft(), 8);
    ASSERT_TRUE(RunUntil([] { return Gm().gameEnded; }, 120, 1));
    Drive(2.2f, 0);
    EXPECT_TRUE(Gm().victoryMenu->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Rosa", 0), 1) << "a replayed quest earns nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("Level0", -1), static_cast<int>(QuestStatus::Completed));
}
