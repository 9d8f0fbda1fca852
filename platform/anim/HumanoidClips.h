#pragma once

#include <memory>

#include "platform/anim/AnimationClip.h"

namespace rp {

/// The procedural motions of the humanoid rig. Poses are written as local Euler angles of the
/// rig's bones (limbs hang down their -Y axis, so a negative X turn swings a limb forward and a
/// positive X turn bends a knee), and sized to read from a camera a few metres behind.
struct HumanoidClips {
    using Clip = std::shared_ptr<const AnimationClip>;
    Clip idle, walk, run, sprint;
    Clip jump, fall, land;
    Clip punch1, punch2, kick;
    Clip aimPistol, shootPistol, aimRifle, shootRifle;
    Clip hurt, dead, revive;
    Clip sitInCar, rideBike, hostageTied, wave;

    /// Locomotion clips move the root at these speeds, metres per second, and the humanoid
    /// graph blends between them along the "Speed" parameter.
    static constexpr float kWalkSpeed = 2.0f;
    static constexpr float kRunSpeed = 5.335f;
    static constexpr float kSprintSpeed = 7.5f;

    static HumanoidClips Build();
};

}  // namespace rp
