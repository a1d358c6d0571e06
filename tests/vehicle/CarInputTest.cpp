// The pedal panel on a real track: pointer and keys press the pedals, the
// pedals write the vehicle's pedal state and fade, a lock makes them dead and
// dim, press sounds never stack, and the pause screen (by its button, Escape or
// the window's focus going) stops the game clock and every sound.
#include <gtest/gtest.h>

#include <functional>

#include "level/LevelUiTest.h"
#include "level/GameHudController.h"
#include "platform/core/WindowFocus.h"
#include "platform/ui/Image.h"
#include "vehicle/CarInput.h"

class CarInputTest : public LevelUiTest {
protected:
    static CarInput& Pedals() { return *Get<CarInput>("HUD/Pedales"); }
    static float GasAlpha() { return Pedals().gasImg->color.a; }
    static float BrakeAlpha() { return Pedals().brakeImg->color.a; }
    // Effects of this clip on the audio manager that are still live.
    static int Sounds(const std::shared_ptr<AudioClip>& clip) {
        int n = 0;
        for (const auto& s : AudioManager::Instance->fxSources()) n += s && s->clip() == clip;
        return n;
    }
    void Key(KeyCode key, bool down) {
        down ? Input::PressKey(key) : Input::ReleaseKey(key);
        Frames(1);
    }
    // `pause` opens the pause screen in its own way; `afterPause` runs once it is up.
    void PauseThenResume(const std::function<void()>& pause, const std::function<void()>& afterPause = {});
};

TEST_F(CarInputTest, PedalsUnderThePointerDriveTheTractorAndFadeWhileHeld) {
    OpenTrack();
    ASSERT_EQ(Pedals().carController.get(), &Car()) << "the pedals found the tractor by its tag";
    const float startX = CarX();

    PointerDown(kGasPedal);
    EXPECT_EQ(Car().HoriTemp, 1.f);
    EXPECT_TRUE(Pedals().gasInput);
    Frames(120);
    EXPECT_GT(CarX(), startX + 0.2f) << "the gas drives towards +x";
    EXPECT_LT(GasAlpha(), 0.2f) << "two seconds held: both pedals have faded most of the way";
    EXPECT_EQ(GasAlpha(), BrakeAlpha()) << "both pedals fade together";
    EXPECT_EQ(Pedals().gasImg->sprite, Pedals().gasPressedSprite) << "the pressed look";

    PointerUp();
    EXPECT_EQ(Car().HoriTemp, 0.f);
    EXPECT_EQ(GasAlpha(), 1.f) << "released: opaque in the same frame";
    EXPECT_NE(Pedals().gasImg->sprite, Pedals().gasPressedSprite);

    PointerDown(kBrakePedal);
    EXPECT_EQ(Car().HoriTemp, -1.f);
    EXPECT_TRUE(Pedals().brakeInput);
    EXPECT_FALSE(Pedals().gasInput) << "one press clears the other pedal";
    PointerUp();
    EXPECT_EQ(Car().HoriTemp, 0.f);
}

TEST_F(CarInputTest, KeysAreThePedalsAndEscapePausesAndResumes) {
    OpenTrack();
    struct Case {
        KeyCode key;
        float pedal;
    };
    for (Case c : {Case{KeyCode::RightArrow, 1}, Case{KeyCode::D, 1}, Case{KeyCode::LeftArrow, -1}, Case{KeyCode::A, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Key(c.key, true);
        EXPECT_EQ(Car().HoriTemp, c.pedal);
        Frames(10);
        EXPECT_EQ(Car().HoriTemp, c.pedal) << "held";
        Key(c.key, false);
        EXPECT_EQ(Car().HoriTemp, 0.f) << "let go";
    }

    Key(KeyCode::Escape, true);
    Key(KeyCode::Escape, false);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Shown("HUD/Pause"));
    Key(KeyCode::RightArrow, true);
    EXPECT_EQ(Car().HoriTemp, 0.f) << "no pedal is pressed behind the pause screen";
    Key(KeyCode::Escape, true);
    Key(KeyCode::Escape, false);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("HUD/Pause"));
    EXPECT_EQ(Car().HoriTemp, 1.f) << "a key still held drives once the game runs again";
    Key(KeyCode::RightArrow, false);

    Get<GameHudController>("HUD")->RealRewardUser();  // a hint is up: the game stands still
    Key(KeyCode::Escape, true);
    Key(KeyCode::Escape, false);
    EXPECT_FALSE(Shown("HUD/Pause")) << "no pause on top of the hint";
    Get<GameHudController>("HUD")->CloseHint();
    EXPECT_EQ(Time::timeScale(), 1.f);
}

// The HUD hides with the defeat screen while a pedal is held: the finger or the key that
// lets go then is never heard. Shown again by the restart, the pedals are up, unpressed
// and opaque, and the new vehicle waits for a pedal.
TEST_F(CarInputTest, APedalOrKeyHeldWhenTheHudHidesIsLetGo) {
    struct Case {
        const char* what;
        std::function<void()> press, release;
    };
    const Case cases[] = {
        {"the gas pedal under the pointer", [this] { PointerDown(kGasPedal); }, [this] { PointerUp(); }},
        {"the gas key", [this] { Key(KeyCode::RightArrow, true); }, [this] { Key(KeyCode::RightArrow, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        OpenTrack();
        c.press();
        Frames(30);
        ASSERT_EQ(Car().HoriTemp, 1.f);
        Gm().NotifyBroke(0, 0);  // the HUD hides
        ASSERT_FALSE(Shown("HUD"));
        c.release();
        Frames(2);
        Gm().ResetToCheckpoint();
        Frames(30);
        EXPECT_FALSE(Pedals().gasInput);
        EXPECT_FALSE(Pedals().brakeInput);
        EXPECT_FALSE(Pedals().gasImg->sprite == Pedals().gasPressedSprite) << "the pressed look is gone";
        EXPECT_EQ(GasAlpha(), 1.f) << "no fade of a held pedal";
        EXPECT_EQ(Car().HoriTemp, 0.f) << "the new vehicle waits for a pedal";
        c.press();
        EXPECT_EQ(Car().HoriTemp, 1.f) << "and the pedal works again";
        c.release();
    }
}

TEST_F(CarInputTest, ReleasingOnePedalLeavesTheOtherInForce) {
    OpenTrack();
    Pedals().Brake();
    Pedals().ReleaseGas();
    EXPECT_EQ(Car().HoriTemp, -1.f) << "the gas was not held: the brake stays";
    Pedals().Gas();
    Pedals().ReleaseBrake();
    EXPECT_EQ(Car().HoriTemp, 1.f);
    Pedals().ReleaseGasBrake();
    EXPECT_EQ(Car().HoriTemp, 0.f);
    EXPECT_TRUE(Pedals().gasInput) << "the held flags stay as they are";
}

TEST_F(CarInputTest, LockedPedalsAreDeadAndDimAndALockKeepsAHeldPedal) {
    OpenTrack();
    Gm().LockPedaks();
    EXPECT_TRUE(Pedals().locked);
    PointerDown(kGasPedal);
    EXPECT_EQ(Car().HoriTemp, 0.f);
    EXPECT_FALSE(Pedals().gasInput);
    Frames(30);
    EXPECT_EQ(GasAlpha(), 0.5f);
    EXPECT_EQ(BrakeAlpha(), 0.5f);
    PointerUp();
    EXPECT_EQ(GasAlpha(), 0.5f) << "still dimmed";

    Gm().UnlockPedals();
    EXPECT_EQ(GasAlpha(), 1.f);
    PointerDown(kBrakePedal);
    Gm().LockPedaks();
    Frames(10);
    EXPECT_TRUE(Pedals().brakeInput) << "a pedal held when the lock comes keeps its flag";
    EXPECT_EQ(Car().HoriTemp, -1.f) << "and the vehicle its pedal state";
    PointerUp();
    EXPECT_EQ(Car().HoriTemp, 0.f) << "until it is let go";
}

TEST_F(CarInputTest, TheBrakeBrakesAudiblyOnlyFasterThanEightAndSoundsNeverStack) {
    OpenTrack();
    const auto& rev = Clips().aceleron_clip;
    const auto& brake = Clips().freno_clip;
    struct Case {
        float speed;
        int revs, brakes;
    };
    // At exactly 8 units per second the brake reverses and revs; faster, it brakes.
    for (Case c : {Case{8, 1, 0}, Case{8.5f, 0, 1}}) {
        SCOPED_TRACE(c.speed);
        Frames(120);  // earlier sounds have finished and been swept
        ASSERT_EQ(Sounds(rev) + Sounds(brake), 0);
        Car()._rb->SetVelocity({c.speed, 0});
        Pedals().Brake();
        EXPECT_EQ(Sounds(rev), c.revs);
        EXPECT_EQ(Sounds(brake), c.brakes);
        Pedals().ReleaseBrake();
    }
    // The brake sound still plays: braking at speed again revs instead, once.
    Car()._rb->SetVelocity({12, 0});
    Pedals().Brake();
    Pedals().Brake();
    Pedals().Gas();
    EXPECT_EQ(Sounds(brake), 1);
    EXPECT_EQ(Sounds(rev), 1) << "tapping the pedals never stacks a sound of one kind";
}

// Every way into the pause screen stops the same things: the clock, the vehicle and every
// sound, the engine loop too (it sets its own volume every frame).
void CarInputTest::PauseThenResume(const std::function<void()>& pause, const std::function<void()>& afterPause) {
    OpenTrack();
    Car().Acceleration();
    Frames(60);
    ASSERT_TRUE(CarController::EngineSoundS && CarController::EngineSoundS->volume() > 0) << "the engine is heard";
    pause();
    Frames(1);
    ASSERT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Shown("HUD/Pause"));
    if (afterPause) afterPause();
    for (const auto& s : AudioManager::Instance->fxSources()) {
        if (s && s->clip() != Clips().boton_clip && s->isPlaying()) {
            EXPECT_EQ(s->volume(), 0.f) << "every sound is muted: " << s->clip()->name();
        }
    }
    EXPECT_EQ(AudioManager::Instance->musicSource()->volume(), 0.f);
    const Ref<AudioSource>& engine = CarController::EngineSoundS;
    EXPECT_TRUE(!engine || !engine->isPlaying() || engine->volume() == 0) << "the engine loop is not heard";
    const float x = CarX(), clock = Time::time(), left = Gm().time;
    Frames(60);
    EXPECT_EQ(CarX(), x) << "no physics step while paused";
    EXPECT_EQ(Time::time(), clock);
    EXPECT_EQ(Gm().time, left) << "the stretch countdown stands still";

    Tap({478, 350});  // the resume button, top left on the pause panel
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("HUD/Pause"));
    Frames(30);
    EXPECT_GT(CarX(), x) << "driving on";
    ASSERT_TRUE(CarController::EngineSoundS && CarController::EngineSoundS->isPlaying());
    EXPECT_GT(CarController::EngineSoundS->volume(), 0.f) << "the engine is heard again";
}

TEST_F(CarInputTest, ThePauseButtonStopsTheClockTheVehicleAndEverySound) {
    PauseThenResume([this] { Tap(kPauseButton); });
}

TEST_F(CarInputTest, EscapePausesAsThePauseButtonDoes) {
    PauseThenResume([this] { Key(KeyCode::Escape, true), Key(KeyCode::Escape, false); });
}

TEST_F(CarInputTest, TheWindowLosingFocusPausesAndTheFocusBackLeavesThePauseToThePlayer) {
    PauseThenResume([] { WindowFocus::Set(false); }, [this] {
        WindowFocus::Set(true);
        Frames(2);
        EXPECT_TRUE(Shown("HUD/Pause")) << "the player resumes, not the window";
    });
}

TEST_F(CarInputTest, PauseThenRestartHidesThePanelAndRunsTimeAgain) {
    OpenTrack();
    Frames(30);
    Pedals().Pause();
    EXPECT_EQ(Time::timeScale(), 0.f);
    GameObject* before = Gm()._player.get();
    Tap({478, 220});  // restart from the checkpoint (none reached yet: from the start)
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Shown("HUD/Pause"));
    Frames(1);
    EXPECT_NE(Gm()._player.get(), before) << "a fresh vehicle";
    EXPECT_EQ(Pedals().carController.get(), &Car()) << "the pedals drive the new vehicle";
    EXPECT_FALSE(Pedals().locked);
}
