#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rp {

/// Where a virtual camera wants the real camera to be this frame.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  ///< vertical, degrees

    /// Eased in and out, so a blend starts and lands without a jolt.
    static CameraState Blend(const CameraState& from, const CameraState& to, float t);
};

}  // namespace rp
