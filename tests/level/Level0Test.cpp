// The first level, opened through its quest as a map pin opens it: the hint zone
// shows its hint, the checkpoint fires on the hilltop; driven over the hill's edge
// at full speed the hay flies off, braked to a crawl there the goal wins the level
// with all the hay aboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    // The gas up the hill (the hint, the first time, closed as its button does), the brake on
    // the hilltop until the tractor all but stands, then the gas again over the edge and on
    // to the goal.
    void DriveBrakingAtTheEdge() {
        ASSERT_TRUE(RunUntil([] {
            if (Hint()->activeSelf()) Hint()->SendMessage("Close");
            return CarX() > 54;
        }, 40, 1)) << "up on the hilltop";
        ASSERT_TRUE(RunUntil([] { return Car()._rb->velocity().x < 0.5f; }, 5, -1)) << "braked on the hilltop";
        ASSERT_TRUE(RunUntil([] { return Gm().gameEnded; }, 60, 1)) << "over the edge and on to the goal";
    }
};

TEST_F(Level0, DrivenFlatOutOverTheEdgeTheHayFliesOff) {
    OpenLevel0();
    EXPECT_EQ(Gm().requiredCargament, 7);
    EXPECT_FALSE(Gm().hasTime) << "the tutorial has no time limit";
    EXPECT_EQ(CargoLeft(), 8) << "eight hay bales";
    ASSERT_FALSE(Hint()->activeSelf());

    ASSERT_TRUE(RunUntil([] { return Hint()->activeSelf(); }, 20, 1)) << "the hint zone shows the tutorial hint";
    EXPECT_EQ(Car().HoriTemp, 0.f) << "and cuts the pedal state";
    Hint()->SendMessage("Close");  // what its close control calls
    EXPECT_FALSE(Hint()->activeSelf());

    ASSERT_TRUE(RunUntil([] { return Gm().checkPointnum == 1; }, 40, 1)) << "up the hill to the checkpoint";
    ASSERT_TRUE(RunUntil([] { return Failed(); }, 30, 1)) << "over the edge at full speed";
    EXPECT_LT(CargoLeft(), 7);
    EXPECT_FALSE(Gm().gameEnded);
}

TEST_F(Level0, BrakedBeforeTheEdgeItIsWonWithTheHayAboard) {
    OpenLevel0();
    DriveBrakingAtTheEdge();
    EXPECT_FALSE(Car().notifyBroke);
    EXPECT_EQ(Gm().endCargament, 8) << "crawled over the edge, every bale stays aboard";
    EXPECT_FALSE(Gm().victoryMenu->activeSelf());
    Drive(2.2f, 0);
    EXPECT_TRUE(Gm().victoryMenu->activeSelf()) << "the victory screen 2 s after the win";
    EXPECT_EQ(PlayerPrefs::GetInt("Level0", -1), static_cast<int>(QuestStatus::Completed)) << "stored completed";
    EXPECT_EQ(PlayerPrefs::GetInt("Rosa", 0), 1) << "Rosa's first heart";
}

TEST_F(Level0, ASecondWinOfTheSameQuestGivesNoSecondHeart) {
    OpenLevel0();
    DriveBrakingAtTheEdge();
    Drive(2.2f, 0);
    ASSERT_EQ(PlayerPrefs::GetInt("Rosa", 0), 1);

    Gm().ReloadLevel();
    Frames(1);
    ASSERT_TRUE(RunUntil([] { return Gm().started && !Gm().gameEnded; }, 1)) << "the level starts over";
    EXPECT_EQ(CargoLeft(), 8);
    DriveBrakingAtTheEdge();
    Drive(2.2f, 0);
    EXPECT_TRUE(Gm().victoryMenu->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Rosa", 0), 1) << "a replayed quest earns nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("Level0", -1), static_cast<int>(QuestStatus::Completed));
}

// The piece palette comes out of the scene in a new order each time the level loads.
TEST_F(Level0, ThePiecePaletteIsShuffledAtEveryLoad) {
    OpenLevel0();
    const std::vector<std::string> scene = {"#E2913A", "#3F8FC9", "#3DAA4A", "#B5793F", "#F2C14E"};
    auto hex = [](const Color& c) {
        char buf[8];
        // A channel such as E2 is 226/255, and multiplied back in float it can land just under
        // 226; rounding keeps it E2 where truncation could give E1.
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                      static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
        return std::string(buf);
    };
    int reordered = 0;
    for (int load = 0; load < 4; ++load) {
        std::vector<std::string> got;
        for (const Color& c : Gm().pieceColors) got.push_back(hex(c));
        // The order has to be compared before the sort below erases it.
        reordered += got != scene;
        std::sort(got.begin(), got.end());
        std::vector<std::string> sorted = scene;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(got, sorted) << "the same colours";
        Gm().ReloadLevel();
        Frames(2);
    }
    // Five distinct colours have 120 orders, and 120 to the fourth power is about 2.07e8.
    EXPECT_GT(reordered, 0) << "four loads in the scene's own order would be a 1 in 2e8 chance";
}
