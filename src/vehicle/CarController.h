#pragma once
// Drives the player's vehicle: a tractor body (this object, tagged "CarCont")
// on two motorised wheel joints, the back wheel's joint first and the front
// wheel's second, pulling a chain of wagons that hang on hinge joints, each
// with its load area as its first child's collider.
//
// Each physics step turns the pedal state HoriTemp (1 gas, -1 brake, 0 none),
// which the pedals, the level controller and the hint zones set through this
// controller's operations, into wheel-motor speeds and body drag and probes the ground under both
// wheels. Each frame it counts the cargo items lying in a load area, keeps
// their out-of-wagon timers fresh, sets the engine sound's pitch and volume
// from the speed, and reports the first failure of this instance to
// GameManager::NotifyBroke: 0 crash (a wheel or the first wagon came off, or
// the tractor tilted beyond 85 degrees either way), 1 time up, 2 too little
// cargo.
//
// Units: metres, seconds, kilograms. Motor speeds are the wheel joints'
// degrees per second (negative drives towards +x), torques newton-metres.
// The tilt is the 2D body's angle brought into (-180, 180]; a tractor lying on
// its roof reads 180 and counts as tipped over.
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/mesh/Mesh.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/physics/JointMotor2D.h"

class AudioSource;
class Collider2D;
class HingeJoint2D;
class MeshFilter;
class Rigidbody2D;
class WheelJoint2D;
template <class T>
class Schema;

class CarController : public Component {
private:
    Vector3 startingPosition;                   // the tractor's world position at creation
    std::vector<Vector3> startingPositionWagon;  // each wagon's world position at creation
    JointMotor2D motorBack;                     // the back wheel's motor as last written
    JointMotor2D motorFront;                    // the front wheel's motor as last written
    float horiTemp_ = 0;                        // pedal state: 1 gas, -1 brake, 0 no pedal

public:
    // The pedal state, read-only to the rest of the game: it changes only through
    // Acceleration, Brake, GasBrakeRelease and StopMotors (and the resets), so
    // one place owns it.
    const float& HoriTemp = horiTemp_;
    float speed = 50;           // m/s up to which the motors drive; full scale of the engine sound
    float actualSpeed = 0;      // the tractor body's speed after the last physics step
    Ref<WheelJoint2D> motorWheelFront;  // the tractor's second wheel joint
    Ref<WheelJoint2D> motorWheelBack;   // the tractor's first wheel joint
    float motorPower = -200;    // forward motor speed, degrees per second (negative: towards +x)
    float brakePower = -14;     // kept for content
    float decelerationSpeed = 0.7f;  // kept for content
    Ref<Rigidbody2D> _rb;       // the tractor body
    std::vector<Ref<Rigidbody2D>> _wagonsrb;          // wagon bodies, the one hitched to the tractor first
    std::vector<Ref<HingeJoint2D>> _wagonHinge;       // each wagon's hinge; entry 0 cleared on a tip-over
    std::vector<Ref<Collider2D>> _wagonContainerArea;  // each wagon's load area
    int cargoCount = 0;         // cargo in a load area at the last scan; frozen after a failure
    Ref<GameObject> COM;        // its local (x, y) is the tractor body's centre of mass
    Ref<GameObject> cargamentoParent;  // the cargo container of this run
    static inline Ref<AudioSource> EngineSoundS;  // the engine loop, one for every vehicle instance

private:
    float motorTemp = 0;        // kept for content

public:
    float rayDistance = 1;      // length of the two ground rays from the wheel centres

private:
    bool isGrounded = true;     // both wheels have ground below them
    float accelSpeed = 0;       // smoothing state of both motors
    float dragSpeed = 0;        // smoothing state of the coasting drag

public:
    Vector3 cargoOffset;        // tractor position minus container position at play
    bool notifyBroke = false;   // a failure has been reported for this instance
    float resetTime = 3.5f;     // kept for content

private:
    float resetStartTime = 0.5f;    // kept for content
    float timeSinCarga = 2.5f;      // kept for content
    float startTimeSinCarga_ = 0;   // kept for content

public:
    float startTimeSinCarga() const { return startTimeSinCarga_; }
    Ref<GameObject> humoTractor;    // smoke shown when the tractor crashes (inactive until then)
    std::vector<std::shared_ptr<Mesh>> meshTractor;  // the tractor's looks; one is picked per instance
    Ref<MeshFilter> meshFilter;     // shows the picked look

private:
    float minP = 1;     // engine pitch at standstill
    float maxP = 3.5f;  // engine pitch at `speed`

public:
    void PlayCar();
    void ResetCar();
    void PauseCar();
    void ResumeCar();
    void StopMotors();
    void Acceleration();
    void Brake();
    void GasBrakeRelease();
    void StopCarSound();
    void ResumeCarSound();
    void CancelCargoInertia();
    void DestroyEveryNonColidingCargo();
    void ReloadCargamento();
    void ECHOESTHREEFREEEZE();

    // An angle in degrees brought into (-180, 180].
    static float NormalizeAngle(float a);
    // The tractor's tilt in the side view: its body angle in (-180, 180].
    float Tilt() const;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

    static void Describe(Schema<CarController>& s);

private:
    void GroundCheck();
    void Drive(float target, JointMotor2D& record, WheelJoint2D* joint, bool reversing);
    void MotorsOff();
    void Coast();
    void ScanCargo();
    bool StillOnCourse() const;
    void ReportFailure();
    void UpdateEngineSound();
    void SetWagonsAndTractorType(bool dynamic);
};
