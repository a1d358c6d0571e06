// The level HUD on real tracks: what it shows of the quest and the level
// controller (level number, face, cargo gauge and failure zone, stretch
// timers, checkpoint marks, move-back warning), its restart buttons, and the
// hint button: the first hint free, later ones only for a video.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelUiTest.h"
#include "level/GameHudController.h"
#include "platform/core/Engine.h"
#include "platform/object/ComponentIndex.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

// Each test opens a track, changes the level controller's state by driving, setting a field or
// calling a method, lets a frame run so the HUD can catch up, then reads the HUD's widgets. The
// helpers look up the HUD at each call instead of keeping a pointer. Checks made straight after a
// tap or a direct call, with no frame between, cover what must happen at once.
class GameHudControllerTest : public LevelUiTest {
protected:
    static GameHudController& Hud() { return *Get<GameHudController>("HUD"); }
    static float TimerFill(int i) { return Hud().checkPointTimer[i]->fillAmount; }
    static bool TimerShown(int i) { return Hud().checkPointTimer[i]->gameObject()->activeSelf(); }
    static bool MarkShown(int i) { return Hud().checkPointDone[i]->activeSelf(); }
    static bool SecondsShown() { return Hud().timerSeconds->gameObject()->activeSelf(); }
    // Press and release are both sent before a frame runs; the two frames then give the level time
    // to act on the key before the caller checks.
    void Escape() {
        Input::PressKey(KeyCode::Escape);
        Input::ReleaseKey(KeyCode::Escape);
        Frames(2);
    }
    // Holds the gas until the count reaches n, within 40 s per call. A failed assertion here
    // leaves only this helper, so the calling test still runs on.
    void DriveThroughCheckpoints(int n) {
        ASSERT_TRUE(RunUntil([n] { return Gm().checkPointnum >= n; }, 40, 1)) << "reached checkpoint " << n;
    }
};

TEST(GameHudLevelNumber, IsTheIdsNumberPlusOne) {
    struct Case {
        const char* id;
        const char* shown;
    };
    // The digits count wherever they stand, so "Le12vel" gives 12 + 1 = 13. An id without digits,
    // or with a fraction, gives an empty text and not a wrong number.
    for (Case c : {Case{"Level0", "1"}, Case{"Level12", "13"}, Case{"Le12vel", "13"}, Case{"Granja", ""},
                   Case{"Level1.5", ""}}) {
        EXPECT_EQ(GameHudController::LevelNumber(c.id), c.shown) << c.id;
    }
    EXPECT_EQ(GameHudController::HintPath("Level3", 1), "pistas/Level3-1");
}

TEST_F(GameHudControllerTest, ShowsTheQuestLevelFaceCargoAndTheFailureZone) {
    OpenTrack([this](Quest& q) {
        // Both ids are indexes from 0 into the picture lists below: character 1 is the second
        // face, cargo type 2 the third picture.
        q.idCharacter = 1;
        q.cargoToPass = 6;
        q.cargoType = 2;
        Pictures(general->personajeColorHUD, {"Pictures/Friends/RosaFace", "Pictures/Friends/BrunoFace"});
        Pictures(general->cargamentosSprite,
                 {"Pictures/Cargo/HayBale", "Pictures/Cargo/MilkCan", "Pictures/Cargo/Pumpkin", "Pictures/Cargo/Beehive"});
    });
    EXPECT_EQ(Hud().levelNumerText->text, "42");
    EXPECT_EQ(Hud().characterFaceImg->sprite, Sprite::Load("Pictures/Friends/BrunoFace"));
    EXPECT_EQ(Hud().cargamentoImagen->sprite, Sprite::Load("Pictures/Cargo/Pumpkin"));
    EXPECT_EQ(Hud().limitCargoText->text, "6");
    EXPECT_EQ(Hud().maxCargoText->text, "8") << "the full cargo: the items of the level's cargo set";
    // The gauge's width is read from the layout, so the check holds at other sizes: 6 of 8 items
    // must cover 0.75 of it.
    const float gauge = Hud().cargoMask->rect().width;
    EXPECT_FLOAT_EQ(Hud().zonaFallo->rect().width, 6.f / 8.f * gauge) << "the required share of the gauge";
    EXPECT_FALSE(Hud().hintButton->gameObject()->activeSelf()) << "no hint picture for this track";
}

TEST_F(GameHudControllerTest, TheGaugeFollowsTheCargoAboardAndTheWarningFollowsTheController) {
    OpenTrack();
    Frames(5);
    EXPECT_FLOAT_EQ(Hud().zonaAcierto->fillAmount, 1.f);
    for (int i = 0; i < 2; ++i) Object::Destroy(Gm().cargamento->GetChild(i)->gameObject());
    // The vehicle keeps its own count, so the test waits for 8 - 2 = 6 there before giving the HUD
    // one more frame to show it.
    ASSERT_TRUE(RunUntil([] { return Car().cargoCount == 6; }, 1));
    Frames(1);
    EXPECT_FLOAT_EQ(Hud().zonaAcierto->fillAmount, 6.f / 8.f);

    // Each warning follows its own flag: move the piece on, or back the tractor up.
    for (auto [flag, notice] : {std::pair{&GameManager::moveBack, "HUD/MoveBack"}, std::pair{&GameManager::backUp, "HUD/BackUp"}}) {
        // Both passes run the same lines; the trace names the warning that failed.
        SCOPED_TRACE(notice);
        EXPECT_FALSE(Shown(notice));
        Gm().*flag = true;
        Frames(1);
        EXPECT_TRUE(Shown(notice));
        EXPECT_FALSE(Shown(flag == &GameManager::moveBack ? "HUD/BackUp" : "HUD/MoveBack")) << "one warning at a time";
        Gm().*flag = false;
        Frames(1);
        EXPECT_FALSE(Shown(notice));
    }
}

TEST_F(GameHudControllerTest, OneTimerPerStretchShowsTheTimeLeftAndMarksFollowTheCheckpoints) {
    OpenTrack();  // 90 s per stretch
    Frames(60);
    EXPECT_TRUE(TimerShown(0));
    EXPECT_FALSE(TimerShown(1));
    // Worked out from the controller's start time and not from the frames run: 1 s into a 90 s
    // stretch it is 89 / 90, about 0.989. The tolerance below is one second's share.
    const float left = (Gm().timeToBeat - (Time::time() - Gm().startTime)) / Gm().timeToBeat;
    EXPECT_NEAR(TimerFill(0), left, 1.f / 90.f) << "the share of the stretch's time that is left";
    EXPECT_LT(TimerFill(0), 1.f);
    ASSERT_TRUE(SecondsShown());
    // Rounded up, so 88.3 s left reads 89 and the dial reaches 0 only when the time is up.
    EXPECT_EQ(Hud().timerSeconds->text, std::to_string(static_cast<int>(std::ceil(left * Gm().timeToBeat))))
        << "the dial tells the whole seconds left";
    // One rebuild in each of the 30 frames would add 30, so a limit of 10 catches a HUD that sets
    // object states every frame.
    const auto walks = Engine::Get().componentIndex().rebuilds();
    Frames(30);
    EXPECT_LT(Engine::Get().componentIndex().rebuilds() - walks, 10u)
        << "a running clock changes no object's state, so frames need not walk the scene anew";

    DriveThroughCheckpoints(2);
    Frames(1);
    EXPECT_FALSE(TimerShown(0));
    EXPECT_FALSE(TimerShown(1));
    EXPECT_TRUE(TimerShown(2)) << "only the timer of the third stretch";
    // The tolerance of 0.02 is 1.8 s of a 90 s stretch, which covers the frames since the
    // checkpoint restarted the clock.
    EXPECT_NEAR(TimerFill(2), 1.f, 0.02f) << "a new stretch starts full";
    EXPECT_TRUE(MarkShown(0));
    EXPECT_TRUE(MarkShown(1));
    EXPECT_FALSE(MarkShown(2));

    DriveThroughCheckpoints(3);
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(TimerShown(i)) << "no timer after the third checkpoint";
        EXPECT_TRUE(MarkShown(i));
    }
    EXPECT_FALSE(SecondsShown()) << "nor its seconds";

    Gm().ResetToInitialPoint();
    Frames(1);
    EXPECT_TRUE(TimerShown(0));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(MarkShown(i)) << "the marks go with a restart from the start";
}

TEST_F(GameHudControllerTest, WithoutATimeLimitTheTimersStayAsTheSceneShowsThem) {
    // A quest time of 0 means no limit, which the next line confirms through hasTime.
    OpenTrack([](Quest& q) { q.timeToQuest = 0; });
    ASSERT_FALSE(Gm().hasTime);
    DriveThroughCheckpoints(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(TimerShown(i));
        EXPECT_FLOAT_EQ(TimerFill(i), 1.f) << "never touched";
    }
    EXPECT_FALSE(SecondsShown());
    EXPECT_TRUE(MarkShown(0)) << "the marks still follow the checkpoints";
}

TEST_F(GameHudControllerTest, TheRestartButtonsRunTheLevelControllersRestarts) {
    OpenTrack();
    DriveThroughCheckpoints(1);
    // Driving on for a second takes the vehicle away from the checkpoint, so the position check
    // after the restart means something.
    Drive(1);
    // Read before the restart from the copy kept for the checkpoint; the argument true finds the
    // vehicle even while that copy is inactive.
    const float checkpointX = Gm().checkpointClone->GetComponentInChildren<CarController>(true)->transform()->position().x;
    Tap(kRestartButton);  // on the HUD: from the checkpoint
    Frames(1);
    EXPECT_EQ(Gm().checkPointnum, 1);
    EXPECT_NEAR(CarX(), checkpointX, 0.5f);

    Hud().OpenPause();
    ASSERT_EQ(Time::timeScale(), 0.f);
    Tap({802, 220});  // restart level, on the pause panel
    // The pause set the time scale to 0, so the restart must set it back or the new run would
    // stand still.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("HUD/Pause"));
    Frames(1);
    EXPECT_EQ(Gm().checkPointnum, 0) << "from the start";
    EXPECT_LT(CarX(), 5.f);
}

TEST_F(GameHudControllerTest, TheFirstHintIsFreeAndLaterOnesWaitForAVideo) {
    OpenTrack({}, "Level0", "");
    // Without the ad controller no video ever loads (the paid path with one: tests/ads).
    if (GameObject* ads = GameObject::Find("Ads")) Object::DestroyImmediate(ads);
    ASSERT_TRUE(Hud().hintButton->gameObject()->activeSelf()) << "Level0 has a hint for its first stretch";
    EXPECT_EQ(Hud().hintImage->sprite, Sprite::Load("pistas/Level0-0"));
    EXPECT_FALSE(Shown("HUD/HintButton/AdTag")) << "the first hint is free";

    Tap(kHintButton);
    EXPECT_TRUE(Shown("HUD/Hint"));
    EXPECT_EQ(Time::timeScale(), 0.f) << "the level stands still while the hint is up";
    const float x = CarX();
    Frames(30);
    // Exact equality is meant: with time stopped the vehicle may not move at all.
    EXPECT_EQ(CarX(), x);

    Tap({640 + 460, 360 - 16 + 280});  // the close button on the hint panel's corner
    EXPECT_FALSE(Shown("HUD/Hint"));
    EXPECT_EQ(Time::timeScale(), 1.f);
    Frames(1);
    EXPECT_TRUE(Shown("HUD/HintButton")) << "the stretch's hint stays open to the player";
    EXPECT_FALSE(At("HUD/HintButton/AdTag")->activeSelf());

    Gm().checkPointnum = 1;  // on to the next stretch, which has a picture too
    // The stretch is changed by hand here, so the request for its picture must be raised by hand
    // too.
    Gm().tryLoadHint = true;
    Frames(1);
    // activeSelf is the tag's own flag, so it reads true although the button above it is hidden.
    EXPECT_TRUE(At("HUD/HintButton/AdTag")->activeSelf()) << "from now on a new hint costs a video";
    EXPECT_FALSE(Shown("HUD/HintButton")) << "hidden while no rewarded video is loaded, though the stretch has a picture";
    // Called directly, because the hidden button cannot be tapped.
    Hud().ShowPista();
    EXPECT_FALSE(Shown("HUD/Hint")) << "not free any more: nothing without a video";
    EXPECT_TRUE(Shown("HUD/HintAsk")) << "the bulb asks before a video";
    Escape();
    EXPECT_FALSE(Shown("HUD/HintAsk")) << "Escape answers no";
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("HUD/Pause")) << "and pauses nothing";
    // Stands in for the payout, since no ad controller is left to play a video; it opens the hint
    // without asking again.
    Gm().RealRewardUser();  // a video paid out
    EXPECT_TRUE(Shown("HUD/Hint"));
    EXPECT_EQ(Time::timeScale(), 0.f);
    Escape();
    EXPECT_FALSE(Shown("HUD/Hint")) << "Escape closes the hint";
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("HUD/Pause"));
}

TEST_F(GameHudControllerTest, TheHintFollowsTheStretchAndEndsAfterTheThirdCheckpoint) {
    OpenTrack({}, "Level0", "");
    ASSERT_TRUE(RunUntil([] { return Gm().checkPointnum >= 1; }, 60, 1)) << "over the hill to the checkpoint";
    Frames(1);
    EXPECT_EQ(Hud().hintImage->sprite, Sprite::Load("pistas/Level0-1")) << "the second stretch's picture";
    EXPECT_TRUE(Shown("HUD/HintButton"));
    EXPECT_FALSE(Gm().tryLoadHint) << "the HUD cleared the request";

    // Stretches count from 0 to 2, so 3 has no hint. The free hint is still unspent here, so the
    // count and not the price keeps the panel shut.
    Gm().checkPointnum = 3;
    Hud().ShowPista();
    EXPECT_FALSE(Shown("HUD/Hint")) << "after the third checkpoint the button only clicks";
}
