#include "packages/vehicles/WheelReading.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

WheelReading ReadWheel(const WheelCollider& wheel, const Rigidbody& body) {
    WheelReading r;
    wheel.GetWorldPose(r.position, r.rotation);
    r.grounded = wheel.isGrounded();
    const Transform& car = body.transform();
    const Vector3 up = car.up();
    r.contact = r.position - up * wheel.radius();
    // The spring hangs from the wheel's own centre; how far the wheel sits above its lowest
    // point is how far the spring is pushed in.
    Vector3 mount = wheel.transform().TransformPoint(wheel.center());
    float drop = Vector3::Dot(mount - r.position, up);
    r.compression = r.grounded ? std::clamp(wheel.suspensionDistance() - drop, 0.0f, wheel.suspensionDistance()) : 0.0f;
    // The axle is the one wheel axis rolling leaves alone.
    Vector3 axle = r.rotation * Vector3::right();
    Vector3 heading = Vector3::Cross(axle, up).normalized();
    Vector3 v = body.GetPointVelocity(r.contact);
    r.sideSpeed = Vector3::Dot(v, axle);
    r.rollSpeed = Vector3::Dot(v, heading);
    return r;
}

}  // namespace rp
