#pragma once

namespace rp {

/// The numbers of walking, running, jumping and looking around, kept free of any scene object so
/// that what the player feels can be checked exactly.
namespace LocomotionMath {

/// Stick travel (as a length of the two axes) below which the character stands still: 0.2 on
/// both axes at once still counts as resting, so a worn stick does not creep.
inline constexpr float kDeadZone = 0.28284273f;
/// Either axis past this runs instead of walking.
inline constexpr float kRunThreshold = 0.9f;
/// Sprinting ignores the configured speeds.
inline constexpr float kSprintKeySpeed = 10.0f;
/// Seconds between footsteps.
inline constexpr float kWalkStepInterval = 0.6f;
inline constexpr float kRunStepInterval = 0.45f;
inline constexpr float kSprintStepInterval = 0.3f;
/// Within this many m/s of the target the speed snaps to it.
inline constexpr float kSpeedSnapBand = 0.1f;
/// Vertical speed that keeps a grounded character pressed to the floor, m/s.
inline constexpr float kGroundedStickSpeed = -2.0f;

/// What the stick asks for this frame.
struct Gait {
    float targetSpeed = 0.0f;    ///< m/s, 0 inside the dead zone
    float footstepDelay = 0.6f;  ///< seconds between steps at this gait
};

/// Walk, run or sprint from the stick axes (each -1..1) and the sprint key.
Gait ChooseGait(float horizontal, float vertical, bool sprintHeld, float moveSpeed, float sprintSpeed);

/// Rounds to three decimals with halves going to the even neighbour, so speeds settle on the
/// same values on every machine.
float RoundSpeed(float speed);

/// One frame of horizontal speed: from `current` (the mover's real speed) toward
/// `target * inputMagnitude` at `rate` per second, rounded; snaps to `target` inside the band.
float StepSpeed(float current, float target, float inputMagnitude, float deltaTime, float rate);

/// Launch speed that reaches `jumpHeight` metres under `gravity` (negative, m/s²); 0 when there
/// is no downward gravity, so a weightless character cannot jump.
float JumpVelocity(float jumpHeight, float gravity);

/// A critically damped step of a yaw toward `target` degrees along the shorter way round.
/// `velocity` carries the spring's state between frames; it never overshoots.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// Wraps an orbit angle once into -360..360 and clamps it into `min`..`max`.
float ClampAngle(float angle, float min, float max);

/// Heading in degrees of a stick direction, +Z (stick up) being 0 and +X (right) being 90.
float StickHeading(float horizontal, float vertical);

}  // namespace LocomotionMath
}  // namespace rp
