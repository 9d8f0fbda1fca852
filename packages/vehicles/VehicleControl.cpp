#include "packages/vehicles/VehicleControl.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicles/Handling.h"
#include "packages/vehicles/SkidMarks.h"
#include "packages/vehicles/TyreSmoke.h"
#include "packages/vehicles/VehicleSound.h"
#include "platform/app/Debug.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {
// Below this the car counts as standing, m/s.
constexpr float kStandstill = 0.5f;
// The brake held this long at a standstill selects reverse, so stopping at a light does not
// roll the car backwards into the one behind.
constexpr float kReverseDelay = 0.35f;
// A wheel braked this hard, or held by the handbrake, skids once the car moves faster than
// kLockedSkidSpeed (m/s).
constexpr float kLockingPedal = 0.9f;
constexpr float kLockedSkidSpeed = 4.0f;
// Seconds between puffs of one tyre.
constexpr float kSmokeEvery = 0.1f;
// Metres on a side of the box round the car's origin that holds it and its wheels whatever its
// turn, with room for a wheel at the screen's edge.
constexpr float kSeenBox = 7.0f;

bool IsFront(int i) {
    return i == static_cast<int>(CarWheel::FrontLeft) || i == static_cast<int>(CarWheel::FrontRight);
}

bool IsDriven(DrivenAxle axle, int i) { return axle == DrivenAxle::Both || (axle == DrivenAxle::Front) == IsFront(i); }
}  // namespace

void VehicleControl::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (auto problem = settings.Validate()) {
        Debug::LogWarning("VehicleControl on '{}': {}; the default settings are used", gameObject().name(), *problem);
        settings = CarSettings{};
    }
    drivetrain_ = Drivetrain(settings.drivetrain);
}

void VehicleControl::OnEnable() {
    if (engineAudio) VehicleSound::StartEngine(*engineAudio);
}

void VehicleControl::FixedUpdate() {
    if (!body_) return;
    const float dt = Time::fixedDeltaTime();
    const Vector3 v = body_->velocity();
    const float forward = Vector3::Dot(v, transform().forward());
    speed_ = forward * Handling::kKmhPerMs;

    Readings readings;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i]) readings[i] = ReadWheel(*wheels[i], *body_);
    }
    Steer(forward, dt);
    Drive(forward, dt);
    HoldRoll(readings);
    body_->AddForce(Handling::AirDrag(v, settings.dragArea));
    MarkSlides(readings, dt);
}

void VehicleControl::Steer(float forward, float dt) {
    const float lock =
        Handling::SteerLock(settings.maxSteerAngle, settings.topSpeedSteerAngle, settings.topSpeed, forward);
    steer_ = Handling::SteerToward(steer_, input.steer, lock, settings.steerRate, dt);
    for (CarWheel w : {CarWheel::FrontLeft, CarWheel::FrontRight}) {
        if (auto& wheel = wheels[static_cast<std::size_t>(w)]) wheel->steerAngle = steer_;
    }
}

void VehicleControl::Drive(float forward, float dt) {
    const float throttle = Mathf::Clamp01(input.throttle);
    const float brakePedal = Mathf::Clamp01(input.brake);
    standstill_ = std::fabs(forward) < kStandstill ? standstill_ + dt : 0.0f;
    if (!reversing_ && brakePedal > 0.1f && throttle < 0.1f && standstill_ >= kReverseDelay) {
        reversing_ = true;
    } else if (reversing_ && throttle > 0.1f && forward > -kStandstill) {
        reversing_ = false;
    }
    // Backing up, the pedals swap: the brake drives backwards and the throttle stops the car.
    float pedal = reversing_ ? brakePedal : throttle;
    brake_ = reversing_ ? throttle : brakePedal;
    float limit = (reversing_ ? settings.reverseTopSpeed : settings.topSpeed) / Handling::kKmhPerMs;
    if (std::fabs(forward) > limit) pedal = 0.0f;
    throttle_ = pedal;

    int driven = 0;
    float radius = 0.0f;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i] && IsDriven(settings.drivenAxle, static_cast<int>(i))) {
            ++driven;
            radius = std::max(radius, wheels[i]->radius());
        }
    }
    float wheelRpm = radius > 0.0f ? forward / (2.0f * Mathf::PI * radius) * 60.0f : 0.0f;
    float torque = drivetrain_.Step(wheelRpm, pedal, reversing_, dt);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i].get();
        if (!w) continue;
        const int index = static_cast<int>(i);
        const bool isDriven = IsDriven(settings.drivenAxle, index);
        w->motorTorque = isDriven && driven > 0 ? torque / static_cast<float>(driven) : 0.0f;
        float brake = brake_ * settings.brakeTorque * (IsFront(index) ? 1.0f : settings.rearBrakeShare);
        if (isDriven && pedal == 0.0f && brake_ == 0.0f) brake += settings.engineBraking;
        if (!IsFront(index) && input.handbrake) brake += settings.handbrakeTorque;
        w->brakeTorque = brake;
    }
}

void VehicleControl::HoldRoll(const Readings& readings) {
    const Vector3 up = transform().up();
    for (auto [left, right] :
         {std::pair{CarWheel::FrontLeft, CarWheel::FrontRight}, std::pair{CarWheel::RearLeft, CarWheel::RearRight}}) {
        const WheelReading& l = readings[static_cast<std::size_t>(left)];
        const WheelReading& r = readings[static_cast<std::size_t>(right)];
        // The bar lifts the side pressed down and pulls down the other, so the body rolls less
        // without the springs going any stiffer over a bump under both wheels.
        float push = (l.compression - r.compression) * settings.antiRoll;
        if (push == 0.0f) continue;
        if (l.grounded) body_->AddForceAtPosition(up * push, l.position);
        if (r.grounded) body_->AddForceAtPosition(up * -push, r.position);
    }
}

void VehicleControl::MarkSlides(const Readings& readings, float dt) {
    sliding_ = false;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const WheelReading& r = readings[i];
        const bool locked = brake_ >= kLockingPedal || (!IsFront(static_cast<int>(i)) && input.handbrake);
        const bool slide =
            wheels[i] && r.grounded &&
            (std::fabs(r.sideSpeed) > settings.slideSpeed || (locked && std::fabs(r.rollSpeed) > kLockedSkidSpeed));
        trails_[i].Follow(slide, r.contact, skidMarks.get());
        if (!slide) continue;
        sliding_ = true;
        if (tyreSmoke) {
            sinceSmoke_[i] += dt;
            if (sinceSmoke_[i] >= kSmokeEvery) {
                sinceSmoke_[i] = 0.0f;
                tyreSmoke->Puff(r.contact + Vector3::up() * 0.3f, body_->velocity() * 0.3f);
            }
        }
    }
}

void VehicleControl::LateUpdate() {
    if (WheelsMayBeSeen()) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            if (!wheels[i] || !wheelMeshes[i]) continue;
            Vector3 p;
            Quaternion r;
            wheels[i]->GetWorldPose(p, r);
            wheelMeshes[i]->transform().SetPositionAndRotation(p, r);
        }
    }
    ShowLights();
    if (engineAudio) {
        const DrivetrainSettings& d = drivetrain_.settings();
        VehicleSound::FollowRevs(*engineAudio, Mathf::InverseLerp(d.idleRpm, d.redlineRpm, revs()), throttle_);
    }
}

bool VehicleControl::WheelsMayBeSeen() const {
    const Camera* cam = Camera::main();
    if (!cam) return true;
    // Most of the traffic drives out of sight. Its wheel meshes ride along with the body, held
    // at their last turn and travel until the car comes into view again, which no one can tell.
    return cam->TestBox(Bounds{transform().position(), Vector3::one() * kSeenBox});
}

void VehicleControl::ShowLights() const {
    if (brakeLights) brakeLights->emission = brake_ > 0.05f ? Color{2.4f, 0.12f, 0.08f} : Color{0.35f, 0.02f, 0.02f};
    if (reverseLights) reverseLights->emission = reversing_ ? Color{1.6f, 1.6f, 1.5f} : Color::black();
    if (headLights) headLights->emission = {1.5f, 1.45f, 1.25f};
}

void VehicleControl::OnCollisionEnter(const Collision& collision) {
    VehicleSound::Knock(gameObject(), engineAudio.get(), collision);
}

}  // namespace rp
