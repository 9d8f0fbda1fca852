/*
 * Holds one wheel's settings and answers for its pose, contact and spin from the vehicle rig,
 * looked up again on each query. The setters store their value, numbers clamped first, and then
 * call ShapeChanged. Torques and steering are plain fields instead, which the rig reads before a
 * step.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>

#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/VehicleRig.h"
#include "platform/scene/SceneObject.h"

namespace rp {

WheelCollider::WheelCollider() : Collider(ColliderRole::Wheel) {}

void WheelCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void WheelCollider::SetRadius(float r) {
    // The rig divides motor and brake torque by the radius, so zero must not get through: 0 or -1
    // is stored as 0.01.
    radius_ = std::max(r, 0.01f);
    ShapeChanged();
}

void WheelCollider::SetSuspensionDistance(float metres) {
    suspensionDistance_ = std::max(metres, 0.0f);
    ShapeChanged();
}

void WheelCollider::SetSuspensionSpring(float newtonsPerMetre) {
    spring_ = std::max(newtonsPerMetre, 0.0f);
    ShapeChanged();
}

void WheelCollider::SetSuspensionDamper(float value) {
    damper_ = std::max(value, 0.0f);
    ShapeChanged();
}

void WheelCollider::SetFriction(float value) {
    friction_ = std::max(value, 0.0f);
    ShapeChanged();
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    if (physicsWorld()) {
        // Comes before the rig is looked up. The contact and spin queries do without it, as they
        // read values the rig stored after its last step.
        physicsWorld()->scene().Flush();
        if (const VehicleRig* rig = physicsWorld()->scene().VehicleOf(*this)) {
            // The child index serves as the rig's wheel number, so it must match the order in
            // which the rig was given its wheels.
            rig->GetWorldPose(childIndex(), position, rotation);
            return;
        }
    }
    // Not on a vehicle yet: hanging at full travel, turned by the steering.
    position = transform().TransformPoint(center_) - transform().up() * suspensionDistance_;
    rotation = transform().rotation() * Quaternion::Euler(0.0f, steerAngle, 0.0f);
}

bool WheelCollider::isGrounded() const {
    const VehicleRig* rig = physicsWorld() ? physicsWorld()->scene().VehicleOf(*this) : nullptr;
    // A wheel without a rig counts as off the ground.
    return rig && rig->IsGrounded(childIndex());
}

float WheelCollider::rpm() const {
    const VehicleRig* rig = physicsWorld() ? physicsWorld()->scene().VehicleOf(*this) : nullptr;
    return rig ? rig->Rpm(childIndex()) : 0.0f;
}

ColliderGeometry WheelCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Wheel;
    g.center = center_;
    g.radius = radius_;
    return g;
}

}  // namespace rp
