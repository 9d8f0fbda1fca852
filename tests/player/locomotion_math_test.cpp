#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "player/LocomotionMath.h"

namespace rp {
namespace {

using namespace LocomotionMath;

struct GaitCase {
    float h, v;
    bool sprint;
    float speed, stepDelay;
};

TEST(LocomotionMath, GaitFollowsStickAndSprintKey) {
    const std::vector<GaitCase> cases = {
        {0.0f, 0.0f, false, 0.0f, 0.6f},                                         // resting
        {0.15f, 0.15f, false, 0.0f, 0.6f},                                       // 0.21 of travel lies in the dead zone
        {0.2f, 0.2f, false, 0.0f, 0.6f},                                         // the dead zone's edge still rests
        {0.21f, 0.2f, false, 2.0f, 0.6f},                                        // just past it walks
        {0.5f, 0.5f, false, 2.0f, 0.6f},      {0.9f, 0.0f, false, 2.0f, 0.6f},   // 0.9 itself still walks
        {0.95f, 0.0f, false, 5.335f, 0.45f},                                     // runs past 0.9 on either axis
        {0.0f, -0.95f, false, 5.335f, 0.45f}, {0.95f, 0.0f, true, 10.0f, 0.3f},  // the sprint key wins over both
        {0.3f, 0.3f, true, 10.0f, 0.3f},      {0.1f, 0.1f, true, 0.0f, 0.3f},    // but not over the dead zone
    };
    for (const auto& c : cases) {
        Gait g = ChooseGait(c.h, c.v, c.sprint, 2.0f, 5.335f);
        EXPECT_FLOAT_EQ(g.targetSpeed, c.speed) << c.h << "," << c.v << " sprint " << c.sprint;
        EXPECT_FLOAT_EQ(g.footstepDelay, c.stepDelay) << c.h << "," << c.v << " sprint " << c.sprint;
    }
}

TEST(LocomotionMath, SpeedRoundsToThreeDecimalsHalvesToEven) {
    EXPECT_FLOAT_EQ(RoundSpeed(1.0625f), 1.062f);  // exactly 1062.5 thousandths
    EXPECT_FLOAT_EQ(RoundSpeed(1.1875f), 1.188f);  // exactly 1187.5 thousandths
    EXPECT_FLOAT_EQ(RoundSpeed(0.33333f), 0.333f);
}

TEST(LocomotionMath, SpeedEasesFromRestThenSnapsToTheTarget) {
    const float dt = 1.0f / 60.0f;
    float speed = StepSpeed(0.0f, 2.0f, 1.0f, dt, 10.0f);
    EXPECT_FLOAT_EQ(speed, 0.333f);
    speed = StepSpeed(speed, 2.0f, 1.0f, dt, 10.0f);
    EXPECT_FLOAT_EQ(speed, 0.611f);  // 0.333 + 1.667 / 6, rounded

    int frames = 2;
    while (speed != 2.0f && frames < 100) {
        float next = StepSpeed(speed, 2.0f, 1.0f, dt, 10.0f);
        EXPECT_GT(next, speed);
        speed = next;
        ++frames;
    }
    EXPECT_EQ(speed, 2.0f);
    EXPECT_LT(frames, 30);
    // Inside the band the speed is the target, whatever the mover measured.
    EXPECT_EQ(StepSpeed(1.95f, 2.0f, 1.0f, dt, 10.0f), 2.0f);
    // A long frame cannot overshoot: the ease factor is clamped to 1.
    EXPECT_FLOAT_EQ(StepSpeed(0.0f, 5.335f, 1.0f, 0.5f, 10.0f), 5.335f);
}

TEST(LocomotionMath, DeadZoneInputHoldsTheCharacterStill) {
    // Stick inside the dead zone: target 0 yet the input counts, so a resting body stays at 0.
    EXPECT_EQ(StepSpeed(0.0f, 0.0f, 1.0f, 1.0f / 60.0f, 10.0f), 0.0f);
    // Letting go of the stick brakes toward 0.
    EXPECT_FLOAT_EQ(StepSpeed(5.335f, 0.0f, 0.0f, 1.0f / 60.0f, 10.0f), 4.446f);
}

TEST(LocomotionMath, JumpReachesItsHeightAndNeedsGravity) {
    EXPECT_NEAR(JumpVelocity(1.2f, -15.0f), 6.0f, 1e-5f);
    EXPECT_EQ(JumpVelocity(1.2f, 0.0f), 0.0f);   // weightless spawn
    EXPECT_EQ(JumpVelocity(1.2f, 15.0f), 0.0f);  // upward gravity would give no real speed
}

TEST(LocomotionMath, TurnTakesTheShortWayAndNeverOvershoots) {
    float velocity = 0.0f;
    float yaw = 350.0f;
    float next = SmoothDampAngle(yaw, 10.0f, velocity, 0.12f, 1.0f / 60.0f);
    EXPECT_GT(next, 350.0f);  // up through 360, not back down through 180
    EXPECT_LT(next, 370.0f);

    yaw = 0.0f;
    velocity = 0.0f;
    for (int i = 0; i < 120; ++i) {
        yaw = SmoothDampAngle(yaw, 90.0f, velocity, 0.12f, 1.0f / 60.0f);
        ASSERT_LE(yaw, 90.0f);
    }
    EXPECT_NEAR(yaw, 90.0f, 0.01f);

    velocity = 500.0f;  // a spring in full swing on a long frame lands on the target and stops
    EXPECT_EQ(SmoothDampAngle(80.0f, 90.0f, velocity, 0.12f, 1.0f), 90.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(LocomotionMath, OrbitAnglesWrapOnceAndClamp) {
    EXPECT_EQ(ClampAngle(75.0f, -30.0f, 70.0f), 70.0f);
    EXPECT_EQ(ClampAngle(-35.0f, -30.0f, 70.0f), -30.0f);
    EXPECT_EQ(ClampAngle(20.0f, -30.0f, 70.0f), 20.0f);
    const float lo = std::numeric_limits<float>::lowest(), hi = std::numeric_limits<float>::max();
    EXPECT_EQ(ClampAngle(370.0f, lo, hi), 10.0f);
    EXPECT_EQ(ClampAngle(-370.0f, lo, hi), -10.0f);
    EXPECT_EQ(ClampAngle(200.0f, lo, hi), 200.0f);  // yaw is not limited further
}

TEST(LocomotionMath, StickHeadingIsMeasuredFromForward) {
    EXPECT_FLOAT_EQ(StickHeading(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(StickHeading(1.0f, 0.0f), 90.0f);
    EXPECT_FLOAT_EQ(StickHeading(-1.0f, 0.0f), -90.0f);
    EXPECT_FLOAT_EQ(StickHeading(0.0f, -1.0f), 180.0f);
}

}  // namespace
}  // namespace rp
