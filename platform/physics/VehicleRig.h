#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/math/Quaternion.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/VehicleRaycaster.h"

namespace rp {

class WheelCollider;

/// The wheels under one Rigidbody as one ray-cast vehicle: the chassis is that body, each wheel a
/// suspended ray that pushes, drives, brakes and grips.
class VehicleRig {
public:
    /// Builds the vehicle for `wheels` (in this order) under `chassis`, whose mass is `chassisMass`;
    /// `departures` counts the objects taken out of `world` and must outlive the vehicle.
    VehicleRig(btDynamicsWorld& world, btRigidBody& chassis, float chassisMass, const QueryFilter& filter,
               const std::vector<WheelCollider*>& wheels, const std::uint64_t& departures);
    ~VehicleRig();
    VehicleRig(const VehicleRig&) = delete;
    VehicleRig& operator=(const VehicleRig&) = delete;

    /// Hands the wheels' torques and steering to the vehicle before a step.
    void ApplyInputs(float dt);
    /// Brings the wheel poses and spin rates up to date after a step.
    void AfterStep(float dt);

    void GetWorldPose(int wheel, Vector3& position, Quaternion& rotation) const;
    bool IsGrounded(int wheel) const;
    /// Turns per minute.
    float Rpm(int wheel) const;

private:
    btDynamicsWorld& world_;
    btRigidBody& chassis_;
    float chassisMass_;
    VehicleRaycaster raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::vector<WheelCollider*> wheels_;
    std::vector<float> rpm_;
    std::vector<bool> grounded_;
};

}  // namespace rp
