/*
 * Mixes two camera poses by one eased fraction.
 */
#include "platform/render/CameraState.h"

#include <algorithm>

namespace rp {

CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep, flat at both ends: t = 0.25 gives 0.15625, t = 0.5 gives 0.5.
    float s = t * t * (3.0f - 2.0f * t);
    return {Vector3::LerpUnclamped(from.position, to.position, s), Quaternion::Slerp(from.rotation, to.rotation, s),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * s};
}

}  // namespace rp
