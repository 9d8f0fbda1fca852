#pragma once

#include <array>

#include "platform/anim/HumanoidRig.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rp {

/// One sampled pose of the humanoid rig: a local rotation per bone, relative to the rest pose,
/// and how far the hips sit from their rest position (crouching, sitting, lying).
struct HumanPose {
    std::array<Quaternion, kHumanBoneCount> rotations{};
    Vector3 hipsOffset{};  ///< metres, in the character root's frame

    Quaternion& operator[](HumanBone b) { return rotations[static_cast<std::size_t>(b)]; }
    const Quaternion& operator[](HumanBone b) const { return rotations[static_cast<std::size_t>(b)]; }

    /// Blends `to` into this pose by `t` (0 keeps this pose, 1 takes `to`).
    void BlendToward(const HumanPose& to, float t) {
        if (t <= 0.0f) return;
        if (t >= 1.0f) {
            *this = to;
            return;
        }
        for (std::size_t i = 0; i < kHumanBoneCount; ++i)
            rotations[i] = Quaternion::Lerp(rotations[i], to.rotations[i], t);
        hipsOffset = Vector3::LerpUnclamped(hipsOffset, to.hipsOffset, t);
    }
};

}  // namespace rp
