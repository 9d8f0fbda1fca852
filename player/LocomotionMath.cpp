/*
 * Does the per-frame arithmetic of movement, from stick axes to gait, speed, jump and heading.
 * Nothing is stored here: the caller keeps the current speed and angle, and must hand
 * SmoothDampAngle the same velocity variable each frame.
 */
#include "player/LocomotionMath.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace rp::LocomotionMath {

Gait ChooseGait(float horizontal, float vertical, bool sprintHeld, float moveSpeed, float sprintSpeed) {
    Gait gait;
    if (std::fabs(horizontal) > kRunThreshold || std::fabs(vertical) > kRunThreshold) {
        gait = {sprintSpeed, kRunStepInterval};
    } else {
        gait = {moveSpeed, kWalkStepInterval};
    }
    if (sprintHeld) gait = {kSprintKeySpeed, kSprintStepInterval};
    // Tested last, so a resting stick gives zero speed even with sprint held; the footstep delay
    // keeps its gait's value.
    if (std::sqrt(horizontal * horizontal + vertical * vertical) <= kDeadZone) gait.targetSpeed = 0.0f;
    return gait;
}

float RoundSpeed(float speed) {
    // nearbyint honours the default round-to-nearest-even mode, which is the rounding we want.
    return static_cast<float>(std::nearbyint(static_cast<double>(speed) * 1000.0) / 1000.0);
}

float StepSpeed(float current, float target, float inputMagnitude, float deltaTime, float rate) {
    if (current < target - kSpeedSnapBand || current > target + kSpeedSnapBand) {
        // From 0 toward 4 at full input, rate 10 and a 0.02 s frame, the fraction is 0.2 and the
        // result 0.8. The clamp keeps a long frame from passing the goal.
        float next = current + (target * inputMagnitude - current) * Mathf::Clamp01(deltaTime * rate);
        return RoundSpeed(next);
    }
    return target;
}

float JumpVelocity(float jumpHeight, float gravity) {
    // From v² = 2gh: 1.2 m under -15 gives 36, so about 6 m/s.
    float squared = jumpHeight * -2.0f * gravity;
    return squared > 0.0f ? std::sqrt(squared) : 0.0f;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Going from 350 to 10, the difference -340 wraps to 20, so the target becomes 370 and the
    // turn crosses zero.
    float delta = Mathf::Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    target = current + delta;

    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    // The spring may step past the target on a long frame; hold it there instead of swinging back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float ClampAngle(float angle, float min, float max) {
    // One turn at most: 400 becomes 40, but 800 becomes 440 and is left to the clamp.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

float StickHeading(float horizontal, float vertical) { return std::atan2(horizontal, vertical) * Mathf::Rad2Deg; }

}  // namespace rp::LocomotionMath
