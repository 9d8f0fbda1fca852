#include "platform/physics/VehicleRig.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kGravity = 9.81f;
// Tyres lose a little to rolling even when nobody brakes: about what a car on asphalt does.
constexpr float kRollingResistance = 0.015f;
// How much of the side grip acts at the axle height rather than the contact patch; below 1 keeps
// arcade cars on their wheels in hard turns.
constexpr float kRollInfluence = 0.1f;
// Room round the wheels' rays in the box gathered for them, so a ray the vehicle works out again
// a rounding step apart still lies inside it.
constexpr btScalar kGatherMargin = 0.05f;

// Gathers what lies under its wheels once a step, before the wheels cast their rays one by one.
class GatheringVehicle : public btRaycastVehicle {
public:
    GatheringVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, VehicleRaycaster& raycaster)
        : btRaycastVehicle(tuning, chassis, &raycaster), raycaster_(raycaster) {}

    void updateVehicle(btScalar step) override {
        if (getNumWheels() > 0) {
            btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            btVector3 max = -min;
            for (int i = 0; i < getNumWheels(); ++i) {
                // The same placing the step starts with, so the rays below are the ones it casts.
                btWheelInfo& wheel = m_wheelInfo[i];
                updateWheelTransformsWS(wheel, false);
                const btVector3& from = wheel.m_raycastInfo.m_hardPointWS;
                const btVector3 to = from + wheel.m_raycastInfo.m_wheelDirectionWS *
                                                (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
                min.setMin(from);
                min.setMin(to);
                max.setMax(from);
                max.setMax(to);
            }
            const btVector3 margin(kGatherMargin, kGatherMargin, kGatherMargin);
            raycaster_.Gather(min - margin, max + margin);
        }
        btRaycastVehicle::updateVehicle(step);
        raycaster_.Release();
    }

private:
    VehicleRaycaster& raycaster_;
};
}  // namespace

VehicleRig::VehicleRig(btDynamicsWorld& world, btRigidBody& chassis, float chassisMass, const QueryFilter& filter,
                       const std::vector<WheelCollider*>& wheels, const std::uint64_t& departures)
    : world_(world),
      chassis_(chassis),
      chassisMass_(chassisMass),
      raycaster_(world, filter, departures),
      wheels_(wheels),
      rpm_(wheels.size(), 0.0f),
      grounded_(wheels.size(), false) {
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<GatheringVehicle>(tuning, &chassis_, raycaster_);
    // Right, up and forward are the engine's X, Y and Z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    btTransform chassisInverse = chassis_.getWorldTransform().inverse();
    for (WheelCollider* w : wheels_) {
        Vector3 centre = w->transform().TransformPoint(w->center());
        btVector3 connection = chassisInverse * ToBt(centre);
        float travel = std::max(w->suspensionDistance(), 0.01f);
        // Axle toward -X, so that Bullet's forward (up x axle) is the engine's +Z.
        btWheelInfo& info = vehicle_->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), travel,
                                               std::max(w->radius(), 0.01f), tuning, connection.z() > 0);
        // Bullet scales its suspension by the chassis mass; the wheel speaks per wheel, in newtons.
        info.m_suspensionStiffness = w->suspensionSpring() / chassisMass_;
        info.m_wheelsDampingCompression = w->suspensionDamper() / chassisMass_;
        info.m_wheelsDampingRelaxation = w->suspensionDamper() / chassisMass_;
        info.m_maxSuspensionTravelCm = travel * 100.0f;
        info.m_maxSuspensionForce = chassisMass_ * kGravity * 10.0f;
        info.m_frictionSlip = std::max(w->friction(), 0.0f);
        info.m_rollInfluence = kRollInfluence;
    }
    world_.addAction(vehicle_.get());
}

VehicleRig::~VehicleRig() { world_.removeAction(vehicle_.get()); }

void VehicleRig::ApplyInputs(float dt) {
    bool anyInput = false;
    const float share = wheels_.empty() ? 0.0f : chassisMass_ * kGravity / static_cast<float>(wheels_.size());
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider* w = wheels_[i];
        int index = static_cast<int>(i);
        float radius = std::max(w->radius(), 0.01f);
        float brake = std::max(w->brakeTorque, 0.0f);
        // A braking wheel does not drive; Bullet only brakes a wheel without engine force.
        float engine = brake > 0.0f ? 0.0f : w->motorTorque / radius;
        // Bullet takes the brake as the most impulse one step may spend stopping the wheel.
        float brakeImpulse = (brake / radius + share * kRollingResistance) * dt;
        vehicle_->applyEngineForce(engine, index);
        vehicle_->setBrake(brakeImpulse, index);
        vehicle_->setSteeringValue(w->steerAngle * kDegToRad, index);
        anyInput = anyInput || w->motorTorque != 0.0f || w->steerAngle != 0.0f;
    }
    if (anyInput) chassis_.activate();
}

void VehicleRig::AfterStep(float dt) {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        // Placing the wheel again forgets its ground contact, so read that first.
        grounded_[static_cast<std::size_t>(i)] = vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
        vehicle_->updateWheelTransform(i, true);
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        rpm_[static_cast<std::size_t>(i)] = dt > 0 ? info.m_deltaRotation / dt * 60.0f / 6.2831853f : 0.0f;
    }
}

void VehicleRig::GetWorldPose(int wheel, Vector3& position, Quaternion& rotation) const {
    const btTransform& t = vehicle_->getWheelInfo(wheel).m_worldTransform;
    position = ToRp(t.getOrigin());
    rotation = ToRp(t.getRotation());
}

bool VehicleRig::IsGrounded(int wheel) const { return grounded_[static_cast<std::size_t>(wheel)]; }

float VehicleRig::Rpm(int wheel) const { return rpm_[static_cast<std::size_t>(wheel)]; }

}  // namespace rp
