#pragma once

#include "platform/math/Vector3.h"

namespace rp {

/// How the driving camera frames one vehicle; each car and bike carries its own.
struct CameraViewSetting {
    /// Metres behind the look point.
    float distance = 5.0f;
    /// Metres above the look point, along the camera's tilted up.
    float height = 1.0f;
    /// Degrees the camera looks down on the vehicle.
    float Angle = 20.0f;
    /// The point looked at, in the vehicle's frame, metres.
    Vector3 lookOffset{0.0f, 1.0f, 0.0f};
    /// Vertical, degrees.
    float fieldOfView = 60.0f;
};

}  // namespace rp
