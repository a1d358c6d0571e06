/*
 * Runs a tractor and its wagons in two loops that share the wheel joints, the hinges and the
 * tractor body. FixedUpdate turns the pedal state into driven, cut or coasting motors. Update sets
 * the engine sound, scans the cargo and decides whether the run has failed, but only while
 * GameManager holds a cargo container. PlayCar creates that container and ReloadCargamento hands
 * it to GameManager. Awake has to fill the body, joint and wagon lists before either loop can do
 * its work.
 */
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "level/CargamentItem.h"
#include "level/CargoInitialPosSetter.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assert.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/schema/Schema.h"
#include "progression/GeneralManager.h"
#include "vehicle/SmoothDamp.h"

namespace {
// Most torque either drive wheel may use, newton-metres: what a small farm tractor puts on
// its wheels in a low gear. It climbs a gentle ramp with full wagons and rears up over
// on a steep one.
constexpr float kTorqueLimit = 2500;
constexpr float kTipLimit = 85;        // degrees of tilt either way that still count as upright
constexpr float kMotorSmoothing = 10;  // seconds
constexpr float kCoastDrag = 8;
constexpr float kCoastSmoothing = 5;   // seconds

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// Null for an object without a body, so callers test the result before using it.
Rigidbody2D* BodyOf(const Transform* t) { return t->gameObject()->GetComponent<Rigidbody2D>(); }
}  // namespace

void CarController::Describe(Schema<CarController>& s) {
    using C = CarController;
    s.Field("startingPosition", &C::startingPosition);
    s.Field("startingPositionWagon", &C::startingPositionWagon);
    s.Field("motorBack", &C::motorBack);
    s.Field("motorFront", &C::motorFront);
    // C++ has no pointer to a reference member, so the value behind the public HoriTemp is
    // registered instead.
    s.Field("HoriTemp", &C::horiTemp_);
    s.Field("speed", &C::speed);
    s.Field("actualSpeed", &C::actualSpeed);
    s.Field("motorWheelFront", &C::motorWheelFront);
    s.Field("motorWheelBack", &C::motorWheelBack);
    s.Field("motorPower", &C::motorPower);
    s.Field("brakePower", &C::brakePower);
    s.Field("decelerationSpeed", &C::decelerationSpeed);
    s.Field("_rb", &C::_rb);
    s.Field("_wagonsrb", &C::_wagonsrb);
    s.Field("_wagonHinge", &C::_wagonHinge);
    s.Field("_wagonContainerArea", &C::_wagonContainerArea);
    s.Field("cargoCount", &C::cargoCount);
    s.Field("COM", &C::COM);
    s.Field("cargamentoParent", &C::cargamentoParent);
    s.Field("motorTemp", &C::motorTemp);
    s.Field("rayDistance", &C::rayDistance);
    s.Field("isGrounded", &C::isGrounded);
    s.Field("accelSpeed", &C::accelSpeed);
    s.Field("dragSpeed", &C::dragSpeed);
    s.Field("cargoOffset", &C::cargoOffset);
    s.Field("notifyBroke", &C::notifyBroke);
    s.Field("resetTime", &C::resetTime);
    s.Field("resetStartTime", &C::resetStartTime);
    s.Field("timeSinCarga", &C::timeSinCarga);
    s.Field("startTimeSinCarga", &C::startTimeSinCarga_);
    s.Field("humoTractor", &C::humoTractor);
    s.Field("meshTractor", &C::meshTractor);
    s.Field("meshFilter", &C::meshFilter);
    s.Field("minP", &C::minP);
    s.Field("maxP", &C::maxP);
    s.Operation("PlayCar", &C::PlayCar);
    s.Operation("ResetCar", &C::ResetCar);
    s.Operation("PauseCar", &C::PauseCar);
    s.Operation("ResumeCar", &C::ResumeCar);
    s.Operation("StopMotors", &C::StopMotors);
    s.Operation("Acceleration", &C::Acceleration);
    s.Operation("Brake", &C::Brake);
    s.Operation("GasBrakeRelease", &C::GasBrakeRelease);
    s.Operation("StopCarSound", &C::StopCarSound);
    s.Operation("ResumeCarSound", &C::ResumeCarSound);
    s.Operation("CancelCargoInertia", &C::CancelCargoInertia);
    s.Operation("DestroyEveryNonColidingCargo", &C::DestroyEveryNonColidingCargo);
    s.Operation("ReloadCargamento", &C::ReloadCargamento);
    s.Operation("ECHOESTHREEFREEEZE", &C::ECHOESTHREEFREEEZE);
}

// ---------------------------------------------------------------- creation

void CarController::Awake() {
    if (meshFilter && !meshTractor.empty()) {
        meshFilter->sharedMesh = meshTractor[Random::Range(0, static_cast<int>(meshTractor.size()))];
    }
    // The parent takes the name, not the tractor itself; without a parent nothing is renamed.
    if (Transform* root = transform()->parent()) root->gameObject()->name = "Player";
    notifyBroke = false;

    _rb = GetComponent<Rigidbody2D>();
    if (_rb && COM) _rb->SetCenterOfMass(XY(COM->transform()->localPosition()));

    std::vector<WheelJoint2D*> wheels = gameObject()->GetComponents<WheelJoint2D>();
    // The order of the joints on the object decides their roles. Swapping them would also swap the
    // unequal braking powers used in FixedUpdate.
    motorWheelBack = wheels.size() > 0 ? wheels[0] : nullptr;
    motorWheelFront = wheels.size() > 1 ? wheels[1] : nullptr;
    if (motorWheelBack && motorWheelFront) {
        // The records are copies of the joints' own motors. Later code changes a record and writes
        // it back with SetMotor; changing the record alone does nothing to the wheel.
        motorBack = motorWheelBack->motor();
        motorFront = motorWheelFront->motor();
        motorBack.maxMotorTorque = kTorqueLimit;
        motorFront.maxMotorTorque = kTorqueLimit;
    }

    startingPosition = transform()->position();

    for (size_t i = 0; i < _wagonsrb.size(); ++i) {
        // Lists that are already complete are left as they are. Starting empty with three wagons,
        // the size seen here is 0, 1 and 2 against 3, so each wagon adds its entries; a full list
        // stops the loop at once.
        if (_wagonContainerArea.size() >= _wagonsrb.size()) break;
        Rigidbody2D* wagon = _wagonsrb[i].get();
        startingPositionWagon.push_back(wagon->transform()->position());
        // A wagon without a child still gets a null entry, which keeps bodies, areas and hinges at
        // the same index. ScanCargo relies on that.
        Transform* area = wagon->transform()->childCount() > 0 ? wagon->transform()->GetChild(0) : nullptr;
        _wagonContainerArea.push_back(area ? area->gameObject()->GetComponent<Collider2D>() : nullptr);
        _wagonHinge.push_back(wagon->GetComponent<HingeJoint2D>());
    }
}

void CarController::OnEnable() { ResumeCarSound(); }

// ---------------------------------------------------------------- operations

void CarController::PlayCar() {
    GameManager* gm = GameManager::Instance.get();
    HAYRIDE_ASSERT(gm);  // the level controller starts the vehicle
    // The container goes under the tractor's parent where there is one, as a sibling, so the
    // tractor's own movement does not carry it along.
    Transform* root = transform()->parent() ? transform()->parent() : transform();
    if (gm->cargamentoInst) {
        cargamentoParent = Instantiate(gm->cargamentoInst.get(), root);
        cargoOffset = transform()->position() - cargamentoParent->transform()->position();
    }
    SetWagonsAndTractorType(true);
    if (motorWheelBack) {
        // Starts the back wheel at full speed with no ramp. If no pedal is held, the next physics
        // step goes through Coast, which sets it back to zero; with gas held, Drive finds it
        // already at its target.
        motorBack.motorSpeed = motorPower;
        motorWheelBack->SetMotor(motorBack);
        motorWheelBack->SetUseMotor(true);
    }
}

void CarController::ResetCar() {
    // Bodies turn kinematic before they are moved, and remain so until PlayCar or ResumeCar makes
    // them dynamic.
    if (_rb) _rb->SetBodyType(RigidbodyType2D::Kinematic);
    for (size_t i = 0; i < _wagonsrb.size(); ++i) {
        Rigidbody2D* wagon = _wagonsrb[i].get();
        if (!wagon) continue;
        wagon->SetBodyType(RigidbodyType2D::Kinematic);
        wagon->SetRotation(0);
        // A copy made with complete wagon lists carries its original's start positions.
        if (i < startingPositionWagon.size()) wagon->SetPosition(XY(startingPositionWagon[i]));
    }
    if (_rb) {
        _rb->SetRotation(0);
        _rb->SetPosition(XY(startingPosition));
    } else {
        transform()->SetPosition(startingPosition);
    }
    // The old load goes with the reset; PlayCar instantiates a new container.
    if (cargamentoParent) Destroy(cargamentoParent.get());
    StopMotors();
}

void CarController::PauseCar() {
    if (_rb) _rb->SetBodyType(RigidbodyType2D::Kinematic);
    for (auto& wagon : _wagonsrb) {
        if (wagon) wagon->SetBodyType(RigidbodyType2D::Kinematic);
    }
    if (cargamentoParent) {
        for (Transform* item : cargamentoParent->transform()->children()) {
            if (Rigidbody2D* body = BodyOf(item)) {
                body->SetBodyType(RigidbodyType2D::Kinematic);
                // Clearing both velocities lets the load start from rest when ResumeCar makes it
                // dynamic again.
                body->SetVelocity({});
                body->SetAngularVelocity(0);
            }
        }
    }
    StopMotors();
}

void CarController::ResumeCar() {
    // Same start as PlayCar, except that the existing cargo container is kept and its items are
    // made dynamic again.
    SetWagonsAndTractorType(true);
    if (motorWheelBack) {
        motorBack.motorSpeed = motorPower;
        motorWheelBack->SetMotor(motorBack);
        motorWheelBack->SetUseMotor(true);
    }
    if (cargamentoParent) {
        for (Transform* item : cargamentoParent->transform()->children()) {
            if (Rigidbody2D* body = BodyOf(item)) body->SetBodyType(RigidbodyType2D::Dynamic);
        }
    }
}

// Clears only the pedal. The wheel motors are switched off by Coast in the next physics step.
void CarController::StopMotors() { horiTemp_ = 0; }
void CarController::Acceleration() { horiTemp_ = 1; }
void CarController::Brake() { horiTemp_ = -1; }
void CarController::GasBrakeRelease() { horiTemp_ = 0; }

void CarController::StopCarSound() {
    // The sound source is static, so stopping it silences the engine for every vehicle instance.
    if (AudioManager::Instance && EngineSoundS) AudioManager::Instance->StopSound(EngineSoundS.get());
}

void CarController::ResumeCarSound() {
    // Keeps a second vehicle, or a repeated OnEnable, from starting another loop over the one
    // already playing.
    if (EngineSoundS && EngineSoundS->isPlaying()) return;
    if (!AudioManager::Instance || !AudioList::instance) return;
    const AudioList& list = *AudioList::instance;
    EngineSoundS = AudioManager::Instance->PlayLoopingSound(list.tractor_clip, list.tractor_clip_vol);
}

void CarController::CancelCargoInertia() {
    GameManager* gm = GameManager::Instance.get();
    HAYRIDE_ASSERT(gm);
    // Works on the container GameManager holds, not on cargamentoParent; the two match once
    // ReloadCargamento has run.
    if (!gm->cargamento) return;
    for (Transform* item : gm->cargamento->children()) {
        if (Rigidbody2D* body = BodyOf(item)) {
            body->SetVelocity({});
            body->SetAngularVelocity(0);
        }
    }
}

void CarController::DestroyEveryNonColidingCargo() {
    // Removes the whole container with everything in it; no item is tested for contact.
    if (cargamentoParent) Destroy(cargamentoParent.get());
}

void CarController::ReloadCargamento() {
    if (cargamentoParent) {
        if (auto* setter = cargamentoParent->GetComponent<CargoInitialPosSetter>()) {
            setter->ResetCargoFromPlayerPos(transform()->position());
        }
    }
    HAYRIDE_ASSERT(GameManager::Instance);  // called by the level controller's restart
    // Handing over null is allowed: Update then returns early until a container is set.
    GameManager::Instance->cargamento = cargamentoParent ? cargamentoParent->transform() : nullptr;
}

void CarController::ECHOESTHREEFREEEZE() {
    // Freezes load, tractor and wagons in position and rotation. Changing the body type does not
    // lift constraints, and no other method of this class does so.
    if (cargamentoParent) {
        for (Transform* item : cargamentoParent->transform()->children()) {
            if (Rigidbody2D* body = BodyOf(item)) body->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        }
    }
    if (_rb) _rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    for (auto& wagon : _wagonsrb) {
        if (wagon) wagon->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    }
}

void CarController::SetWagonsAndTractorType(bool dynamic) {
    const RigidbodyType2D type = dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic;
    for (auto& wagon : _wagonsrb) {
        if (wagon) wagon->SetBodyType(type);
    }
    if (_rb) _rb->SetBodyType(type);
}

// ---------------------------------------------------------------- physics step

void CarController::FixedUpdate() {
    // Comes first because the drag choices below and Coast read isGrounded from this same step.
    GroundCheck();
    if (!_rb) return;
    const Vector2 v = _rb->velocity();
    const float speedNow = v.magnitude();
    if (horiTemp_ > 0) {
        // speedNow has no direction, so v.x is tested as well. With speed at 50, a vehicle rolling
        // back at 60 still gets its motors, while one going forward at 60 has them cut.
        if (speedNow < speed || v.x < 0) {
            // Drag of 1 helps to stop a grounded vehicle that moves against the pedal; otherwise
            // the body runs free.
            _rb->SetDrag(v.x < 0 && isGrounded ? 1.f : 0.f);
            // Both wheels share accelSpeed, so the back wheel's call changes the state from which
            // the front wheel's ramp continues.
            if (motorWheelBack) Drive(motorPower, motorBack, motorWheelBack.get(), false);
            if (motorWheelFront) Drive(motorPower, motorFront, motorWheelFront.get(), false);
        } else {
            _rb->SetDrag(0);
            MotorsOff();
        }
    } else if (horiTemp_ < -0.01f && transform()->position().x > 0) {
        // Reached only to the right of x = 0. At or left of it the brake pedal falls through to
        // Coast, so it cannot drive the vehicle further back.
        if (speedNow < speed || v.x > 0) {
            _rb->SetDrag(v.x > 0 && isGrounded ? 1.f : 0.f);
            // With the default motorPower of -200 the back wheel aims for 20 and the front for
            // 400, both turning towards -x, so the front wheel has by far the higher target.
            if (motorWheelBack) Drive(-0.1f * motorPower, motorBack, motorWheelBack.get(), true);
            if (motorWheelFront) Drive(-2.f * motorPower, motorFront, motorWheelFront.get(), true);
        } else {
            _rb->SetDrag(0);
            MotorsOff();
        }
    } else {
        Coast();
    }
    actualSpeed = _rb->velocity().magnitude();
}

// One wheel's ramp towards its target speed. A motor still turning the other
// way starts its ramp again from rest.
void CarController::Drive(float target, JointMotor2D& record, WheelJoint2D* joint, bool reversing) {
    // Forward speeds are negative and reverse speeds positive. Braking with the record at -150
    // resets it and accelSpeed to 0, and the ramp then climbs towards the positive target instead
    // of first working off the old speed.
    const bool turningTheOtherWay = reversing ? record.motorSpeed < 0 : record.motorSpeed > 0;
    if (turningTheOtherWay) {
        accelSpeed = 0;
        record.motorSpeed = 0;
    }
    // accelSpeed carries the smoothing from one call to the next, so it must outlive the step.
    record.motorSpeed = SmoothDamp(record.motorSpeed, target, accelSpeed, kMotorSmoothing, Time::deltaTime());
    joint->SetMotor(record);
    joint->SetUseMotor(true);
}

void CarController::MotorsOff() {
    // The records keep their speeds, unlike in Coast, so Drive carries on from the same point once
    // the vehicle is slow enough again.
    if (motorWheelFront) motorWheelFront->SetUseMotor(false);
    if (motorWheelBack) motorWheelBack->SetUseMotor(false);
}

void CarController::Coast() {
    // On the ground the drag eases from its present value towards 8; in the air it drops to 0 at
    // once, so coasting does not slow a fall.
    const float drag = isGrounded ? SmoothDamp(_rb->drag(), kCoastDrag, dragSpeed, kCoastSmoothing, Time::deltaTime())
                                  : 0.f;
    _rb->SetDrag(drag);
    if (motorWheelBack) {
        // Zeroing the record makes the next press of a pedal ramp up from rest.
        motorBack.motorSpeed = 0;
        motorWheelBack->SetMotor(motorBack);
        motorWheelBack->SetUseMotor(false);
    }
    if (motorWheelFront) {
        motorFront.motorSpeed = 0;
        motorWheelFront->SetMotor(motorFront);
        motorWheelFront->SetUseMotor(false);
    }
}

void CarController::GroundCheck() {
    if (!motorWheelBack || !motorWheelFront || !motorWheelBack->connectedBody() ||
        !motorWheelFront->connectedBody()) {
        isGrounded = false;
        return;
    }
    HAYRIDE_ASSERT(GameManager::Instance);  // a vehicle runs only in a level
    const int mask = GameManager::Instance->layerConst;
    const Vector2 down{0, -1};
    // The ray starts at the wheel's centre, so rayDistance has to be longer than the wheel's
    // radius to reach flat ground.
    const bool back = static_cast<bool>(
        Physics2D::Raycast(motorWheelBack->connectedBody()->position(), down, rayDistance, mask));
    const bool front = static_cast<bool>(
        Physics2D::Raycast(motorWheelFront->connectedBody()->position(), down, rayDistance, mask));
    // One lifted wheel is enough to count as off the ground, which removes the extra drag.
    isGrounded = back && front;
}

// ---------------------------------------------------------------- frame update

float CarController::NormalizeAngle(float a) {
    while (a <= -180) a += 360;
    while (a > 180) a -= 360;
    // The upper end is included and the lower is not: -180 becomes 180, 270 becomes -90 and 540
    // becomes 180.
    return a;
}

// Without a body the tilt reads 0, which counts as upright.
float CarController::Tilt() const { return _rb ? NormalizeAngle(_rb->rotation()) : 0.f; }

void CarController::Update() {
    GameManager* gm = GameManager::Instance.get();
    HAYRIDE_ASSERT(gm);
    // No cargo container yet: the vehicle waits for play.
    if (!gm->cargamento) return;
    UpdateEngineSound();
    ScanCargo();
    const float tilt = Tilt();
    // Clearing this reference is how a tip-over reaches StillOnCourse and ReportFailure, which
    // both take a missing first hinge for a crash. A tilt of exactly 85 is still upright. Righting
    // the tractor does not restore the reference, and ScanCargo skips the first wagon from then
    // on.
    if ((tilt > kTipLimit || tilt < -kTipLimit) && !_wagonHinge.empty()) _wagonHinge[0] = nullptr;
    if (StillOnCourse()) return;
    if (notifyBroke || !gm->started) return;
    // Returns before notifyBroke is set, so a failure that still holds is reported once noDeath is
    // switched off.
    if (GeneralManager::Instance && GeneralManager::Instance->noDeath) return;
    ReportFailure();
}

void CarController::UpdateEngineSound() {
    if (!EngineSoundS || !_rb) return;
    // speed must not be zero. At 25 m/s with the default speed of 50, r is 0.5 and the default
    // pitch range gives 1 + 2.5 * 0.5 = 2.25.
    const float r = _rb->velocity().magnitude() / speed;
    EngineSoundS->SetPitch(minP + (maxP - minP) * r);
    // Silent, not merely quiet, behind the pause screen or with the game out of sight.
    const bool soundOn = AudioManager::Instance && AudioManager::Instance->audible();
    const float top = AudioList::instance ? AudioList::instance->tractor_clip_vol : 1.f;
    // The volume stops rising at r = 1, while the pitch above does not. With top at 1, r = 0.5
    // gives 0.2 + 0.8 * 0.5 = 0.6.
    EngineSoundS->SetVolume(soundOn ? 0.2f + (top - 0.2f) * std::min(r, 1.f) : 0.f);
}

void CarController::ScanCargo() {
    int n = 0;
    // Relies on Update having checked that the container exists.
    for (Transform* item : GameManager::Instance->cargamento->children()) {
        auto* cargo = item->gameObject()->GetComponent<CargamentItem>();
        if (!cargo) continue;
        const Vector2 at = XY(item->position());
        for (size_t i = 0; i < _wagonHinge.size(); ++i) {
            // A wagon whose hinge is gone neither counts its load nor touches the items' timers.
            if (!_wagonHinge[i]) continue;
            // A missing area is handled like a miss, so the item's timer is started.
            Collider2D* area = i < _wagonContainerArea.size() ? _wagonContainerArea[i].get() : nullptr;
            if (area && area->OverlapPoint(at)) {
                ++n;
                cargo->EndDestroyTime();
            } else {
                cargo->StartDestroyTime();
            }
        }
    }
    if (n != cargoCount && !notifyBroke) cargoCount = n;
}

bool CarController::StillOnCourse() const {
    const GameManager& gm = *GameManager::Instance;
    const bool intact = motorWheelBack && motorWheelFront && !_wagonHinge.empty() && _wagonHinge[0];
    const bool inTime = gm.time > 0 || !gm.hasTime;
    // Counts the container's children, not cargoCount, so an item lying outside the wagons still
    // counts for as long as it stays in the container.
    const bool enoughCargo = gm.cargamento->childCount() >= gm.requiredCargament;
    return intact && inTime && enoughCargo;
}

void CarController::ReportFailure() {
    GameManager& gm = *GameManager::Instance;
    // Set ahead of the NotifyBroke calls, so the flag already stands if they lead back to this
    // vehicle.
    notifyBroke = true;
    // The conditions are worked out again to find the reason. A crash outranks the clock, and the
    // clock outranks the cargo: with the time run out and too few items left, only code 1 is sent.
    const bool intact = motorWheelBack && motorWheelFront && !_wagonHinge.empty() && _wagonHinge[0];
    AudioManager* audio = AudioManager::Instance.get();
    const AudioList* list = AudioList::instance.get();
    if (intact) {
        if (gm.time <= 0 && gm.hasTime) {
            gm.NotifyBroke(0, 1);
            if (audio && list) audio->PlaySound(list->finTiempo_clip, list->finTiempo_clip_vol);
        } else if (gm.cargamento->childCount() < gm.requiredCargament) {
            gm.NotifyBroke(0, 2);
        }
        return;
    }
    gm.NotifyBroke(0, 0);
    if (audio && list) audio->PlaySound(list->crash_clip, list->crash_clip_vol);
    if (humoTractor) humoTractor->SetActive(true);
}
