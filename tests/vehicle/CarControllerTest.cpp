// The vehicle controller on the test tracks: pedals into motors and drag, the
// ground probe, the cargo scan over two wagons, the engine sound, and the
// edges of the failure checks.
#include <gtest/gtest.h>

#include <cmath>

#include "level/CargamentItem.h"
#include "level/LevelTest.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

// Shorthands over the level helpers for the open quest's vehicle. In the tests, Drive takes
// seconds and a pedal: 1 for gas, -1 for the brake, 0 for none. Drive(1.f / 60, 1) is thus one
// short step with the gas held.
class Vehicle : public LevelTest {
protected:
    // Dereferences the wheel joint, so it must not be used once a test has destroyed that wheel.
    static WheelJoint2D& Back() { return *Car().motorWheelBack; }
    static WheelJoint2D& Front() { return *Car().motorWheelFront; }
    // True as soon as either wheel is driven, so expecting false demands that both motors are off.
    static bool MotorsOn() { return Back().useMotor() || Front().useMotor(); }
    static float Drag() { return Car()._rb->drag(); }
    // The vehicle held where it is: tractor, wagons and cargo frozen.
    static void Hold() { Car().ECHOESTHREEFREEEZE(); }
};

TEST_F(Vehicle, WithNoPedalTheMotorsAreOffAndTheDragRisesSmoothlyTowardsEight) {
    OpenQuest("TrackFlat");
    Drive(0.5f, 0);
    EXPECT_FALSE(MotorsOn());
    // Kept as the reference for the later samples: the drag must go on rising from here and stay
    // at or below 8.
    const float early = Drag();
    EXPECT_GT(early, 0.f);
    EXPECT_LT(early, 2.f) << "it rises over seconds, not at once";
    Drive(10, 0);
    EXPECT_GT(Drag(), early);
    EXPECT_LE(Drag(), 8.f);
    EXPECT_GT(Drag(), 6.f);

    // Lift the tractor off the ground: no ground below a wheel, no drag.
    Car()._rb->SetBodyType(RigidbodyType2D::Kinematic);
    // A kinematic body takes no gravity, so the tractor stays at height 3 instead of falling back
    // within reach of the ground probe.
    Car()._rb->SetPosition({CarX(), 3});
    Drive(0.2f, 0);
    // Exactly 0 after a short time: the drag is dropped at once, not eased down as it was eased
    // up.
    EXPECT_EQ(Drag(), 0.f);
}

TEST_F(Vehicle, GasDrivesForwardUpToSpeedThenRollsFree) {
    OpenQuest("TrackFlat");
    // A low cap is reached quickly, well within the ten seconds allowed below.
    Car().speed = 1.5f;
    const float x0 = CarX();
    ASSERT_TRUE(RunUntil([] { return Car()._rb->velocity().magnitude() >= 1.5f; }, 10, 1));
    EXPECT_GT(CarX(), x0) << "towards +x";
    // One more step with the gas still held, so the controller acts on a speed that has already
    // reached the cap.
    Drive(1.f / 60, 1);
    EXPECT_FALSE(MotorsOn()) << "at the speed cap the motors let go";
    EXPECT_EQ(Drag(), 0.f);
    // Forward is a negative motor speed. Switching the motor off leaves the stored value in place,
    // so useMotor and motorSpeed have to be read separately.
    EXPECT_LT(Back().motor().motorSpeed, 0.f) << "the records keep their speeds";
}

TEST_F(Vehicle, SwitchingPedalsRestartsTheRampFromRest) {
    OpenQuest("TrackFlat");
    Drive(3, 1);
    const float forward = Back().motor().motorSpeed;
    ASSERT_LT(forward, -50.f) << "the back wheel ramps towards motorPower";
    // A single step is the point here: the speed goes from below -50 to between 0 and 1, which
    // only a restart of the ramp can do.
    Drive(1.f / 60, -1);
    const float reverse = Back().motor().motorSpeed;
    EXPECT_GE(reverse, 0.f) << "no carry-over of the forward ramp";
    EXPECT_LT(reverse, 1.f) << "the reverse ramp starts from 0";
    Drive(3, -1);
    EXPECT_GT(Back().motor().motorSpeed, 0.f) << "both wheels back";
    EXPECT_GT(Front().motor().motorSpeed, 0.f);
    // The same switch the other way round, so the limits are mirrored: between -1 and 0.
    Drive(1.f / 60, 1);
    EXPECT_LE(Back().motor().motorSpeed, 0.f);
    EXPECT_GT(Back().motor().motorSpeed, -1.f);
}

TEST_F(Vehicle, TheBrakeWestOfTheOriginActsLikeNoPedal) {
    OpenQuest("TrackWest");
    // The case rests on a start left of x=0, so it stops here if the track no longer provides one.
    ASSERT_LT(CarX(), 0.f);
    const float x0 = CarX();
    Drive(3, -1);
    EXPECT_FALSE(MotorsOn());
    EXPECT_GT(Drag(), 0.f) << "coasting drag, as with no pedal";
    EXPECT_NEAR(CarX(), x0, 0.05f) << "it does not back away";
}

// Tilts either way up to 85 degrees are upright; beyond is a tip-over. Each case runs on a
// fresh vehicle, held still at that tilt.
TEST_F(Vehicle, TiltBeyondEightyFiveDegreesEitherWayIsACrash) {
    // Exactly 85 is still upright and 85.5 is not, which pins the limit from both sides.
    const struct {
        float tilt;
        bool crash;
    } cases[] = {{85, false}, {-85, false}, {85.5f, true}, {-86, true}, {179, true}, {-179, true}};
    OpenQuest("TrackFlat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tilt);
        // Clears the failure left by the case before; otherwise a crash at 85.5 would carry over
        // into the next tilt.
        Gm().ResetToInitialPoint();
        Frames(1);
        Hold();
        // Two whole turns are added, so 85 is set as 805 and -179 as 541. Both must read back as
        // the original tilt.
        Car()._rb->SetRotation(c.tilt + 720);
        Frames(3);
        EXPECT_NEAR(Car().Tilt(), c.tilt, 0.01f) << "the angle is read modulo whole turns";
        EXPECT_EQ(Car().notifyBroke, c.crash);
        EXPECT_EQ(Failed(), c.crash);
    }
}

TEST_F(Vehicle, TimeAndCargoEdges) {
    OpenQuest("TrackTimed");
    // With everything frozen no bale can fall off, so the cargo count stays at 8 while the limits
    // around it are moved.
    Hold();
    Frames(2);
    Gm().requiredCargament = 8;
    Frames(2);
    EXPECT_FALSE(Car().notifyBroke) << "exactly the required cargo is enough";

    // Both time and cargo fail in the same frame: the report is time up.
    Gm().timeToBeat = Time::time() - Gm().startTime;  // time left: exactly 0 at the next update
    // One more than the 8 aboard, so the cargo check fails too. Only a single frame follows, which
    // makes both failures meet in one update.
    Gm().requiredCargament = 9;
    Frames(1);
    EXPECT_TRUE(Car().notifyBroke);
    // notifyBroke is set for either failure; the clip being played tells which report was made.
    EXPECT_TRUE(Playing(Clips().finTiempo_clip)) << "time up wins over too little cargo";
}

TEST_F(Vehicle, NoDeathSuppressesEveryReport) {
    OpenQuest("TrackRoof");
    general->noDeath = true;
    Drive(2, 0);
    // Proves the vehicle really lies on its roof. Without this the expectations below would hold
    // for an upright vehicle as well.
    EXPECT_GT(std::abs(Car().Tilt()), 150.f);
    EXPECT_FALSE(Car().notifyBroke);
    EXPECT_FALSE(Failed());
    EXPECT_FALSE(Car().humoTractor->activeSelf());
    EXPECT_FALSE(Playing(Clips().crash_clip));
}

TEST_F(Vehicle, ALostWheelOrAWagonTornOffIsACrash) {
    OpenQuest("TrackFlat");
    // Destroys the wheel at once rather than at the end of the frame, so the very next update
    // finds it missing.
    Object::DestroyImmediate(Car().motorWheelFront.get());
    Frames(1);
    EXPECT_TRUE(Car().notifyBroke);
    EXPECT_TRUE(Car().humoTractor->activeSelf());

    Gm().ResetToInitialPoint();
    Frames(1);
    // The second half needs a vehicle without a failure; otherwise the flag from the lost wheel
    // would pass for the wagon's.
    ASSERT_FALSE(Car().notifyBroke);
    Car()._wagonHinge[0]->SetBreakForce(1);  // the next pull tears the wagon off
    Drive(1, 1);
    EXPECT_FALSE(Car()._wagonHinge[0]) << "the hinge is gone";
    EXPECT_TRUE(Car().notifyBroke);
    EXPECT_TRUE(Failed());
}

TEST_F(Vehicle, EngineSoundFollowsTheSpeed) {
    OpenQuest("TrackFlat");
    Frames(2);
    ASSERT_TRUE(CarController::EngineSoundS);
    AudioSource& engine = *CarController::EngineSoundS;
    Drive(2, 0);
    // The share of the speed cap now reached, which drives both formulas below: pitch 1 and volume
    // 0.2 at r = 0, pitch 3.5 and the full clip volume at r = 1.
    const float r = Car()._rb->velocity().magnitude() / Car().speed;
    ASSERT_LT(r, 0.05f) << "nearly at rest";
    EXPECT_NEAR(engine.pitch(), 1 + 2.5f * r, 0.01f) << "from 1 at standstill";
    EXPECT_NEAR(engine.volume(), 0.2f + (Clips().tractor_clip_vol - 0.2f) * r, 0.01f) << "from 0.2 at standstill";
    // With a cap of 1 the ratio equals the speed itself, so v can stand in the pitch formula
    // undivided.
    Car().speed = 1;
    Drive(6, 1);
    const float v = Car()._rb->velocity().magnitude();
    ASSERT_GT(v, 1.f) << "rolling at the cap, a little above it";
    EXPECT_NEAR(engine.pitch(), 1 + 2.5f * v, 0.05f);
    // The pitch is not clamped while the volume is: v = 1.02 gives 1 + 2.5 * 1.02 = 3.55, yet the
    // volume stays at the clip's own level.
    EXPECT_GT(engine.pitch(), 3.5f) << "above speed the pitch goes past its top";
    EXPECT_NEAR(engine.volume(), Clips().tractor_clip_vol, 0.01f) << "the volume tops out";
    AudioManager::Instance->SetVolume(false);
    Frames(1);
    EXPECT_EQ(engine.volume(), 0.f) << "sound off: silent";
    EXPECT_TRUE(engine.isPlaying()) << "but the loop goes on";
}

TEST_F(Vehicle, TheCargoScanOverTwoWagons) {
    OpenQuest("TrackTwoWagons");
    ASSERT_EQ(Car()._wagonsrb.size(), 2u);
    Drive(1, 0);
    EXPECT_EQ(Car().cargoCount, 8) << "four bales on each wagon";
    const Transform& cargo = *Gm().cargamento;
    auto* front = cargo.Find("Bale0")->gameObject()->GetComponent<CargamentItem>();  // on the first wagon
    auto* back = cargo.Find("Bale2")->gameObject()->GetComponent<CargamentItem>();   // on the second
    EXPECT_TRUE(front->IsTimeToDestroy()) << "outside the second wagon's area, the last one tested";
    // Equal to the current time means the timer was set in this very update, so it never gets to
    // run while the bale is aboard.
    EXPECT_FLOAT_EQ(front->startDestroyTime, Time::time()) << "yet its timer restarts every scan";
    EXPECT_FALSE(back->IsTimeToDestroy());
    Drive(3, 0);
    EXPECT_EQ(CargoLeft(), 8) << "so nothing aboard ever times out";

    ASSERT_TRUE(RunUntil([] { return Gm().gameEnded; }, 60, 1)) << "the two-wagon vehicle takes the gentle ramp";
    // Up to two of the eight bales may be lost on the ramp.
    EXPECT_GE(Gm().endCargament, 6);
}
