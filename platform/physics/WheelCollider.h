#pragma once

#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"

namespace rp {

/// One wheel on a suspension, hanging under the Rigidbody of its car or bike: the wheels of one
/// Rigidbody make one vehicle. The wheel touches the ground through a ray down from its centre.
/// Positive motor torque drives toward the car's +Z; positive steer angle turns toward +X.
class WheelCollider : public Collider {
public:
    WheelCollider();

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    /// Metres.
    float radius() const { return radius_; }
    void SetRadius(float r);
    /// Longest travel of the suspension below the wheel's centre, metres.
    float suspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float metres);
    /// Suspension spring, newtons per metre of compression.
    float suspensionSpring() const { return spring_; }
    void SetSuspensionSpring(float newtonsPerMetre);
    /// Suspension damper, newton seconds per metre.
    float suspensionDamper() const { return damper_; }
    void SetSuspensionDamper(float value);
    /// Tyre grip as a friction coefficient (about 1 on dry asphalt).
    float friction() const { return friction_; }
    void SetFriction(float value);

    /// Newton metres; positive drives forward.
    float motorTorque = 0.0f;
    /// Newton metres; never negative in effect.
    float brakeTorque = 0.0f;
    /// Degrees about the car's up axis; positive steers right.
    float steerAngle = 0.0f;

    /// The wheel's centre and rotation in the world (steer and roll included), for its mesh.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    bool isGrounded() const;
    /// Turns per minute.
    float rpm() const;

    ColliderGeometry geometry() const override;

private:
    Vector3 center_;
    float radius_ = 0.35f;
    float suspensionDistance_ = 0.3f;
    float spring_ = 35000.0f;
    float damper_ = 4500.0f;
    float friction_ = 1.0f;
};

}  // namespace rp
