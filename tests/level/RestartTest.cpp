// Checkpoints, stretches and the two restarts: a vehicle copy swapped in at the
// last checkpoint with the cargo it had there, or at the start with the
// checkpoints re-armed; the stretch time renewed; pause and restart.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelTest.h"
#include "construction/DragableItem.h"
#include "level/CargamentItem.h"
#include "level/CheckPointTrigger.h"
#include "platform/physics/Collider2D.h"

// Drives along a track, loses cargo or fails on purpose, restarts, and compares the live vehicle
// and the controller with what they held before. A restart replaces the vehicle together with its
// cargo, so the helpers look both up through the controller on each call, and a pointer to the old
// vehicle or its items must not be used across a restart. Checkpoint indexes start at 0 while
// checkPointnum counts those reached: after checkpoint 0 it reads 1.
class Restart : public LevelTest {
protected:
    static GameObject* Checkpoint(int i) { return Gm()._checkpointList->transform()->GetChild(i)->gameObject(); }
    static bool Armed(int i) { return Checkpoint(i)->GetComponent<CheckPointTrigger>()->col->enabled(); }
    // Relies on the mark being the checkpoint's first child.
    static bool MarkShown(int i) { return Checkpoint(i)->transform()->GetChild(0)->gameObject()->activeSelf(); }

    // Drives until the level controller has accepted `n` checkpoints.
    void DriveThroughCheckpoints(int n) {
        ASSERT_TRUE(RunUntil([n] { return Gm().checkPointnum >= n; }, 30, 1)) << "reached checkpoint " << n;
    }
    // Takes `n` items off the live vehicle, as a bump would.
    static void DropCargo(int n) {
        // Indexes 0 to n - 1 are all asked for, so n must not exceed the items aboard. Callers let
        // frames run before they count the cargo again.
        for (int i = 0; i < n; ++i) Object::Destroy(Gm().cargamento->GetChild(i)->gameObject());
    }
    // How far each item of the live container lies from its recorded place beside the tractor.
    static float WorstCargoOffset() {
        const Vector3 tractor = Car().transform()->position();
        // An empty container leaves this at 0, so a small result alone does not prove that any
        // cargo is there.
        float worst = 0;
        for (Transform* item : Gm().cargamento->children()) {
            // The offset is added without turning it by the vehicle's tilt: with the tractor at x
            // 30, an item recorded at -2 is wanted at 28. That fits only the moment after a
            // restart, before the cargo has moved.
            const Vector3 want = item->gameObject()->GetComponent<CargamentItem>()->startPosFromPlayer + tractor;
            worst = std::max(worst, (item->position() - want).magnitude());
        }
        return worst;
    }
};

TEST_F(Restart, AtTheCheckpointTwiceInARowWithTheCargoItHadThere) {
    OpenQuest("TrackFlat");
    DriveThroughCheckpoints(2);
    const float checkpointX = CarX();
    ASSERT_EQ(CargoLeft(), 8);
    Drive(0.5f);
    // The two items go after the checkpoint was accepted, so a restart there has to bring back 8
    // and not the 6 left now.
    DropCargo(2);
    Drive(2);
    ASSERT_EQ(CargoLeft(), 6);

    // A restart swaps the stored copy in and must leave another one behind; the second round fails
    // if it does not.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first restart" : "second restart");
        const GameObject* before = Gm()._player.get();
        Gm().ResetToCheckpoint();
        // Measured before the next frame, since a physics step could already shift the items.
        EXPECT_LT(WorstCargoOffset(), 0.001f) << "every item is put at its place on the wagons, unrotated";
        Frames(1);
        EXPECT_NE(Gm()._player.get(), before) << "a copy was swapped in";
        EXPECT_EQ(Gm().checkPointnum, 2);
        EXPECT_EQ(CargoLeft(), 8) << "the cargo as it was at the checkpoint";
        EXPECT_NEAR(CarX(), checkpointX, 1.5f);
        EXPECT_EQ(Car().HoriTemp, 0.f);
        EXPECT_FALSE(Car().notifyBroke) << "a fresh instance";
        EXPECT_TRUE(Gm().CanWin() && Gm().CanLose());
        EXPECT_TRUE(Gm().checkpointClone && !Gm().checkpointClone->activeSelf()) << "the copy was renewed";
        Drive(1.5f, 0);
        EXPECT_EQ(CargoLeft(), 8) << "the restored cargo stays aboard";
        EXPECT_EQ(Car().cargoCount, 8);
        Drive(1, 1);
        EXPECT_GT(CarX(), checkpointX) << "and the vehicle drives on";
    }
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u) << "one live vehicle";
}

TEST_F(Restart, FromTheStartReArmsTheCheckpointsAndRestoresEverything) {
    OpenQuest("TrackFlat");
    const float startX = CarX();
    DriveThroughCheckpoints(1);
    EXPECT_FALSE(Armed(0)) << "a reached checkpoint is off";
    Checkpoint(0)->transform()->GetChild(0)->gameObject()->SetActive(true);  // as its "Trigger" clip shows it
    DropCargo(3);
    Frames(1);

    Gm().ResetToInitialPoint();
    Frames(1);
    EXPECT_EQ(Gm().checkPointnum, 0);
    EXPECT_TRUE(Armed(0) && Armed(1));
    EXPECT_FALSE(MarkShown(0)) << "the reached mark is hidden again";
    EXPECT_NEAR(CarX(), startX, 0.1f);
    EXPECT_EQ(CargoLeft(), 8) << "the full cargo of the start";
    EXPECT_EQ(Gm().initialClone->name, "CLON");
    EXPECT_FALSE(Gm().initialClone->activeSelf());

    // The counter was seen at 0 above; had it stayed at 1, this wait would end after its first
    // frame without the checkpoint firing.
    DriveThroughCheckpoints(1);
    EXPECT_EQ(Gm().checkPointnum, 1) << "the re-armed checkpoint fires again";
}

TEST_F(Restart, AtTheCheckpointBeforeAnyIsReachedGoesBackToTheStart) {
    OpenQuest("TrackFlat");
    const float startX = CarX();
    // Moves the vehicle away from the start, so that finding it at startX afterwards shows a real
    // restart.
    Drive(2);
    ASSERT_EQ(Gm().checkPointnum, 0);
    Gm().ResetToCheckpoint();
    Frames(1);
    EXPECT_NEAR(CarX(), startX, 0.1f);
    EXPECT_EQ(CargoLeft(), 8);
}

TEST_F(Restart, ACheckpointRenewsTheStretchTime) {
    OpenQuest("TrackGentle");
    ASSERT_TRUE(Gm().hasTime);
    ASSERT_FLOAT_EQ(Gm().timeToBeat, 90);
    DriveThroughCheckpoints(1);
    // Play begins 0.2 s in, so that much is taken off the clock to get the time spent driving.
    EXPECT_LT(Time::time() - 0.2f, 90) << "reached in time";
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(Gm().startTime, Time::time(), 0.05f) << "the new stretch began at the checkpoint";
    Frames(1);
    EXPECT_NEAR(Gm().time, 90, 0.1f) << "the whole stretch time again";
    EXPECT_TRUE(Gm().tryLoadHint) << "the HUD is told to look up the next hint";
}

TEST_F(Restart, ACheckpointReachedAfterAFailureTakesNoCopy) {
    OpenQuest("TrackFlat");
    // Reported straight to the controller and not caused by the vehicle, which can therefore still
    // be driven on to the checkpoint.
    Gm().NotifyBroke(0, 2);
    ASSERT_TRUE(Failed());
    ASSERT_TRUE(RunUntil([] { return !Armed(0); }, 30, 1)) << "the checkpoint still switches off";
    EXPECT_EQ(Gm().checkPointnum, 0);
    EXPECT_FALSE(Gm().checkpointClone);
}

TEST_F(Restart, PauseFreezesEverythingAndARestartRunsTimeAgain) {
    OpenQuest("TrackGentle");
    Drive(3);
    Time::SetTimeScale(0);
    const Vector3 pos = Car().transform()->position();
    const float left = Gm().time, clock = Time::time();
    // Drive counts frames and not game time, so 120 frames do run here although the clock stands
    // still.
    Drive(2);
    EXPECT_EQ(Car().transform()->position().x, pos.x) << "no physics step while paused";
    EXPECT_EQ(Gm().time, left) << "the stretch countdown stands still";
    EXPECT_EQ(Time::time(), clock);

    Gm().ResetToCheckpoint();
    EXPECT_EQ(Time::timeScale(), 1.f) << "the restart runs time again";
    Drive(1, 0);
    EXPECT_LT(Gm().time, 90.f);
    // One second into a fresh stretch of 90 s about 89 s are left; if the 3 s driven before the
    // pause still counted, it would be about 86.
    EXPECT_GT(Gm().time, 88.f) << "a stretch starts over at the restart";
}

// Without a time limit the countdown still runs and warns once at 20 s, but never fails;
// the warning is re-armed for the next stretch.
TEST_F(Restart, TheLowTimeWarningSoundsOncePerStretchAndNoLimitMeansNoTimeFailure) {
    OpenQuest("TrackFlat");
    ASSERT_FALSE(Gm().hasTime);
    // With 21 s the 20 s mark is passed about one second into the drive, well within the 3 s
    // watched first.
    Gm().timeToBeat = 21;
    auto warnings = 0;
    bool was = false;
    // Counts changes from silent to playing, so a clip that sounds for 30 frames counts once.
    // `was` outlives each RunUntil call, which keeps a clip still sounding between two calls from
    // being counted again. Returning false makes RunUntil use up its full time.
    const auto countWarnings = [&] {
        const bool now = Playing(Clips().pocoTiempo_clip);
        warnings += now && !was;
        was = now;
        return false;
    };
    RunUntil(countWarnings, 3, 0);
    EXPECT_EQ(warnings, 1) << "at the first frame with 20 s left";
    // Together with the first 3 s this makes 23 s, which takes the 21 s countdown about 2 s below
    // zero.
    RunUntil(countWarnings, 20, 0);
    EXPECT_LT(Gm().time, 0.f);
    EXPECT_FALSE(Car().notifyBroke) << "no time limit, no time failure";
    EXPECT_EQ(warnings, 1) << "once per stretch";

    Gm().ResetToInitialPoint();
    // The 21 s set above are still in force, so the mark is passed again about one second after
    // the restart.
    RunUntil(countWarnings, 3, 0);
    EXPECT_EQ(warnings, 2) << "again after a restart";
}

// A restart that keeps the pieces where the run left them (at a checkpoint, or "try again"
// before any) puts back at its start only a piece the restarted tractor cannot reach: one
// left beside it could never be picked up again. TrackPieces: First lies at 9 in the first
// stretch, Near at 34 and Far at 44 beyond the second checkpoint (24).
TEST_F(Restart, KeepingThePiecesPutsBackOnlyThoseTheTractorCannotReach) {
    struct Case {
        const char* what;
        int checkpoints;      // driven through before the restart
        const char* stranded;  // left within 3 units ahead of where the tractor restarts
        const char* moved;     // moved on, still within reach
    };
    const Case cases[] = {
        {"at the second checkpoint", 2, "Near", "Far"},
        {"before any checkpoint", 0, "First", "Far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        OpenQuest("TrackPieces");
        auto piece = [](const char* name) {
            Transform* found = Gm().ZonaConstrucciones->transform()->Find(name);
            return found ? found->gameObject()->GetComponent<DragableItem>() : nullptr;
        };
        ASSERT_TRUE(piece(c.stranded) && piece(c.moved)) << "the track's pieces";
        const Vector3 start = piece(c.stranded)->transform()->position();
        if (c.checkpoints > 0) DriveThroughCheckpoints(c.checkpoints);
        Drive(1, 0);
        Gm().ResetToCheckpoint();
        const float restartX = CarX();
        // As the last run left them, before the restart settles the pieces 0.1 s later.
        piece(c.stranded)->_rb->SetPosition({restartX + 3.5f, 0.2f});  // near edge 2 units ahead
        piece(c.moved)->_rb->SetPosition({50, 0.2f});
        Drive(0.5f, 0);
        ASSERT_EQ(Gm().checkPointnum, c.checkpoints);
        EXPECT_NEAR(piece(c.stranded)->transform()->position().x, start.x, 0.05f) << "put back where the level put it";
        EXPECT_TRUE(piece(c.stranded)->canMove);
        EXPECT_NEAR(piece(c.moved)->transform()->position().x, 50, 0.3f) << "a piece within reach stays";
    }
}
