#include "packages/vehicles/BikeControl.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicles/Handling.h"
#include "packages/vehicles/SkidMarks.h"
#include "packages/vehicles/TyreSmoke.h"
#include "packages/vehicles/VehicleSound.h"
#include "platform/app/Debug.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {
constexpr float kGravity = 9.81f;
// How fast the shown lean follows the turn, degrees per second: a rider tips in briskly.
constexpr float kLeanRate = 110.0f;
// Under this speed a turn asks for no lean worth showing, and the crash test on lean is off:
// wobbling off at walking pace is not a crash, m/s.
constexpr float kLeanSpeed = 2.0f;
// An empty bike still stops: its brakes drag once the rider is gone, N m.
constexpr float kRiderlessBrake = 150.0f;
constexpr std::size_t kFront = 0;
constexpr std::size_t kRear = 1;
}  // namespace

void BikeControl::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (auto problem = settings.Validate()) {
        Debug::LogWarning("BikeControl on '{}': {}; the default settings are used", gameObject().name(), *problem);
        settings = BikeSettings{};
    }
    drivetrain_ = Drivetrain(settings.drivetrain);
}

void BikeControl::OnEnable() {
    if (engineAudio) VehicleSound::StartEngine(*engineAudio);
}

void BikeControl::ThrowRider() {
    if (!driving) return;
    driving = false;
    throttle_ = 0.0f;
    for (auto& w : wheels) {
        if (!w) continue;
        w->motorTorque = 0.0f;
        w->steerAngle = 0.0f;
        w->brakeTorque = kRiderlessBrake;
    }
    OnRiderThrown.Raise(this);
}

void BikeControl::FixedUpdate() {
    if (!body_) return;
    const float dt = Time::fixedDeltaTime();
    const Vector3 v = body_->velocity();
    const float forward = Vector3::Dot(v, transform().forward());
    speed_ = forward * Handling::kKmhPerMs;
    body_->AddForce(Handling::AirDrag(v, settings.dragArea));
    std::array<WheelReading, 2> readings;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i]) readings[i] = ReadWheel(*wheels[i], *body_);
    }
    MarkSlides(readings);
    if (driving && Vector3::Angle(transform().up(), Vector3::up()) > settings.crashTilt) ThrowRider();
    if (!driving) {
        lean_ = Mathf::MoveTowards(lean_, 0.0f, kLeanRate * dt);
        return;
    }

    const float lock =
        Handling::SteerLock(settings.maxSteerAngle, settings.topSpeedSteerAngle, settings.topSpeed, forward);
    steer_ = Handling::SteerToward(steer_, input.steer, lock, settings.steerRate, dt);
    if (wheels[kFront]) wheels[kFront]->steerAngle = steer_;
    Drive(forward, dt);
    Balance();

    // Leaning so gravity balances the turn: tan(lean) = v * yaw rate / g.
    float yawRate = Vector3::Dot(body_->angularVelocity(), transform().up());
    float needed = std::fabs(forward) > kLeanSpeed ? std::atan(forward * yawRate / kGravity) * Mathf::Rad2Deg : 0.0f;
    if (std::fabs(needed) > settings.crashLean) {
        ThrowRider();
        return;
    }
    float target = std::clamp(needed, -settings.maxLean, settings.maxLean);
    lean_ = Mathf::MoveTowards(lean_, target, kLeanRate * dt);
}

void BikeControl::Drive(float forward, float dt) {
    const float brake = Mathf::Clamp01(input.brake);
    float pedal = Mathf::Clamp01(input.throttle);
    if (std::fabs(forward) * Handling::kKmhPerMs > settings.topSpeed) pedal = 0.0f;
    throttle_ = pedal;
    float radius = wheels[kRear] ? wheels[kRear]->radius() : 0.3f;
    // A bike has no reverse: the brake only ever stops it.
    float torque = drivetrain_.Step(forward / (2.0f * Mathf::PI * radius) * 60.0f, pedal, false, dt);
    if (wheels[kRear]) {
        wheels[kRear]->motorTorque = torque;
        wheels[kRear]->brakeTorque = brake * settings.brakeTorque * settings.rearBrakeShare +
                                     (input.handbrake ? settings.handbrakeTorque : 0.0f);
    }
    if (wheels[kFront]) {
        wheels[kFront]->motorTorque = 0.0f;
        wheels[kFront]->brakeTorque = brake * settings.brakeTorque;
    }
}

void BikeControl::Balance() {
    // The rider keeps the frame over its wheels: a spring toward upright about the bike's length,
    // damped by the roll rate so it settles instead of rocking.
    const Vector3 forward = transform().forward();
    float tilt = Vector3::Dot(transform().up(), Vector3::Cross(Vector3::up(), forward));
    float roll = Vector3::Dot(body_->angularVelocity(), forward);
    float mass = body_->mass();
    body_->AddTorque(forward * (tilt * settings.balance * mass * 9.81f - roll * settings.balanceDamping * mass));
}

void BikeControl::MarkSlides(const std::array<WheelReading, 2>& readings) {
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const WheelReading& r = readings[i];
        bool locked = i == kRear && input.handbrake && driving;
        bool slide = wheels[i] && r.grounded &&
                     (std::fabs(r.sideSpeed) > settings.slideSpeed || (locked && std::fabs(r.rollSpeed) > 4.0f));
        if (trails_[i].Follow(slide, r.contact, skidMarks.get()) && tyreSmoke)
            tyreSmoke->Puff(r.contact + Vector3::up() * 0.25f, body_->velocity() * 0.3f);
    }
}

void BikeControl::LateUpdate() {
    if (leanBody) {
        Transform& lean = leanBody->transform();
        // Positive lean tips the body's top toward the bike's right.
        lean.SetLocalRotation(Quaternion::AngleAxis(-lean_, Vector3::forward()));
        const Quaternion toBike = Quaternion::Inverse(transform().rotation());
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            if (!wheels[i] || !wheelMeshes[i]) continue;
            Vector3 p;
            Quaternion r;
            wheels[i]->GetWorldPose(p, r);
            // In the lean frame as if it stood upright, so the lean turns the wheel with the body.
            wheelMeshes[i]->transform().SetLocalPosition(transform().InverseTransformPoint(p) - lean.localPosition());
            wheelMeshes[i]->transform().SetLocalRotation(toBike * r);
        }
    }
    if (engineAudio) {
        const DrivetrainSettings& d = drivetrain_.settings();
        VehicleSound::FollowRevs(*engineAudio, Mathf::InverseLerp(d.idleRpm, d.redlineRpm, revs()), throttle_);
    }
}

void BikeControl::OnCollisionEnter(const Collision& collision) {
    VehicleSound::Knock(gameObject(), engineAudio.get(), collision);
    if (driving && VehicleSound::ImpactSpeed(collision) >= settings.crashImpactSpeed) ThrowRider();
}

}  // namespace rp
