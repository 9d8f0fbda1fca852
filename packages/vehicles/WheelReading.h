#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rp {

class Rigidbody;
class WheelCollider;

/// What a vehicle needs to know of one wheel after a step, in the world.
struct WheelReading {
    bool grounded = false;
    Vector3 position;          ///< the wheel's centre
    Quaternion rotation;       ///< steer and roll included
    Vector3 contact;           ///< where the tyre meets the road (below the centre when airborne)
    float compression = 0.0f;  ///< metres the spring is pushed in from full travel
    float sideSpeed = 0.0f;    ///< m/s the tyre slides along its axle
    float rollSpeed = 0.0f;    ///< m/s the ground passes under it along its heading
};

/// Reads `wheel`, which hangs under `body`.
WheelReading ReadWheel(const WheelCollider& wheel, const Rigidbody& body);

}  // namespace rp
