// The goal and the hint zones as the vehicle drives into them.
#include <gtest/gtest.h>

#include "LevelTest.h"
#include "construction/DragableItem.h"
#include "construction/MoveHistory.h"
#include "level/PistaTutorial.h"
#include "level/VictoryPoint.h"
#include "platform/physics/BoxCollider2D.h"
#include "vehicle/CarInput.h"

class Zones : public LevelTest {
protected:
    static GameObject* Goal() { return GameObject::Find("Goal"); }
    static int EffectsAt(const char* spot) { return Goal()->transform()->Find(std::string("Spots/") + spot)->childCount(); }
    // A hint zone across the track at x, showing or hiding `hint`.
    static void AddHintZone(float x, GameObject* hint, bool open) {
        GameObject* zone = GameObject::Create("HintZone");
        zone->transform()->SetPosition({x, 2.5f, 0});
        zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto* pista = zone->AddComponent<PistaTutorial>();
        pista->isOpen = open;
        pista->pistaTaget = hint;
    }
    // A pedal panel for the level, driving the live vehicle as the HUD's does.
    static CarInput& AddPedals() {
        auto* pedals = GameObject::Create("Pedals")->AddComponent<CarInput>();
        pedals->carController = &Car();
        Gm().carInput = pedals;
        return *pedals;
    }
    static GameObject* HiddenHint() {
        GameObject* hint = GameObject::Create("Hint");
        hint->SetActive(false);
        return hint;
    }
    // Frames with the pedal panel alone at the controls until the tractor is past x.
    bool RunPast(float x, GameObject* hint, bool* hintShown) {
        return RunUntil([&] {
            *hintShown = *hintShown || hint->activeSelf();
            return CarX() > x;
        }, 10);
    }
};

TEST_F(Zones, TheGoalWinsOnceAndStartsOneEffectPerFrame) {
    OpenQuest("TrackFlat");
    int frameOfA = -1, frameOfC = -1, frame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // RunUntil calls this once after each frame, so the counter numbers frames; each place
            // keeps the first frame in which it had a child.
            ++frame;
            if (frameOfA < 0 && EffectsAt("A") > 0) frameOfA = frame;
            if (frameOfC < 0 && EffectsAt("C") > 0) frameOfC = frame;
            return frameOfC > 0;
        },
        60, 1));
    // If A fills in frame 100, C fills in frame 102.
    EXPECT_EQ(frameOfC - frameOfA, 2) << "three places, three consecutive frames";
    EXPECT_TRUE(Gm().gameEnded);
    EXPECT_FALSE(Gm().CanLose()) << "no failure after the win";
    EXPECT_FALSE(Gm().Victoria()) << "a second entry wins nothing";
    Gm().NotifyBroke(0, 0);
    EXPECT_FALSE(Failed()) << "a failure report after the win is ignored";
    EXPECT_FALSE(Gm().victoryMenu->activeSelf());
    Drive(2.1f, 0);
    EXPECT_TRUE(Gm().victoryMenu->activeSelf()) << "the victory screen 2 s after the win";
}

TEST_F(Zones, AfterAFailureTheGoalOnlyCutsThePedals) {
    OpenQuest("TrackFlat");
    Gm().NotifyBroke(0, 2);
    // This wait is meant to run out: for 2400 frames the pedal is written again, which carries the
    // vehicle on past the goal's cut.
    ASSERT_FALSE(RunUntil([] { return Gm().gameEnded; }, 40, 1));
    EXPECT_GT(CarX(), Goal()->transform()->position().x) << "it drove through the goal";
    EXPECT_EQ(EffectsAt("A"), 0);
    EXPECT_FALSE(Gm().victoryMenu->activeSelf());
}

TEST_F(Zones, AGoalWithoutSpawnPlacesNeverEndsTheLevel) {
    OpenQuest("TrackFlat");
    GameObject* goal = GameObject::Create("BareGoal");
    goal->transform()->SetPosition({CarX() + 3, 2.5f, 0});
    goal->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    goal->AddComponent<VictoryPoint>();
    Frames(1);
    EXPECT_FALSE(goal->GetComponent<VictoryPoint>()) << "it removed itself";
    Drive(6, 1);
    // Without having passed the bare goal, the vehicle would leave the level running anyway and
    // the next check would prove nothing.
    ASSERT_GT(CarX(), goal->transform()->position().x);
    EXPECT_FALSE(Gm().gameEnded);
}

TEST_F(Zones, HintZonesShowOrHideTheirHint) {
    OpenQuest("TrackFlat");
    GameObject* shown = GameObject::Create("ShownHint");
    shown->SetActive(false);
    GameObject* hidden = GameObject::Create("HiddenHint");
    // One hint starts hidden and the other shown, so each zone has to change something. The
    // opening zone lies nearer, matching the order of the waits below.
    AddHintZone(CarX() + 3, shown, true);
    AddHintZone(CarX() + 6, hidden, false);
    ASSERT_TRUE(RunUntil([&] { return shown->activeSelf(); }, 5, 1));
    EXPECT_EQ(Car().HoriTemp, 0.f) << "an open zone cuts the pedal state";
    ASSERT_TRUE(RunUntil([&] { return !hidden->activeSelf(); }, 5, 1)) << "a closed zone hides its hint";
}

// The gas held through a hint stop: the tractor waits while the hint is up and drives
// on when it closes. Restarted from the start, the tractor passes the zone that has
// shown its hint without a stop.
TEST_F(Zones, AHintStopsTheTractorOnceAndTheHeldGasDrivesOnWhenItCloses) {
    OpenQuest("TrackFlat");
    CarInput& pedals = AddPedals();
    GameObject* hint = HiddenHint();
    const float zoneX = CarX() + 3;
    AddHintZone(zoneX, hint, true);
    pedals.Gas();
    ASSERT_TRUE(RunUntil([&] { return hint->activeSelf(); }, 5));
    Frames(120);
    EXPECT_EQ(Car().HoriTemp, 0.f) << "stopped while the hint is up, the gas still held";
    hint->SetActive(false);  // its OK button
    Frames(2);
    EXPECT_EQ(Car().HoriTemp, 1.f) << "the held gas drives on";
    bool shownAgain = false;
    ASSERT_TRUE(RunPast(zoneX + 4, hint, &shownAgain)) << "on past the zone with the gas held";
    ASSERT_FALSE(shownAgain);

    Gm().ResetToInitialPoint();
    Frames(30);
    ASSERT_LT(CarX(), zoneX - 1) << "back at the start";
    pedals.ReleaseGas();
    pedals.Gas();
    ASSERT_TRUE(RunPast(zoneX + 4, hint, &shownAgain)) << "a zone that has shown its hint does not stop the tractor";
    EXPECT_FALSE(shownAgain);
}

// A zone reached after the player has built lets the tractor by: the hint's advice was taken.
TEST_F(Zones, AZoneReachedAfterBuildingLetsTheTractorBy) {
    OpenQuest("TrackPieces");
    GameObject::Find("Zone")->AddComponent<MoveHistory>();
    MoveHistory::Instance->Record(*GameObject::Find("Near")->GetComponent<DragableItem>());
    CarInput& pedals = AddPedals();
    GameObject* hint = HiddenHint();
    const float zoneX = CarX() + 3;
    AddHintZone(zoneX, hint, true);
    pedals.Gas();
    bool shown = false;
    ASSERT_TRUE(RunPast(zoneX + 4, hint, &shown));
    EXPECT_FALSE(shown);
    EXPECT_EQ(Car().HoriTemp, 1.f);
}
