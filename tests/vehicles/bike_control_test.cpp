/*
 * Rides the sport bike on the flat test road and checks its balance, its lean and when its rider
 * is thrown. Ride builds the bike with a listener on OnRiderThrown; the tests then set the bike's
 * input, step the physics and read the results. The lean is looked for in the shown body, while
 * the physics frame is expected to stay nearly upright.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "packages/vehicles/BikeControl.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"
#include "tests/vehicles/DrivingGround.h"

namespace rp {
namespace {

using test::DrivingGround;
using test::PhysicsScene;

// Counts the throws it hears of.
struct ThrowCounter : Component {
    void Heard(BikeControl*) { ++throws; }
    int throws = 0;
};

struct Ride : DrivingGround {
    Ride() {
        bike = &BuildSportBike(CarPaint::kRed, {0, 0, 0}, 0.0f);
        counter = &SceneObject::Create("listener").AddComponent<ThrowCounter>();
        bike->OnRiderThrown.Add({counter, &ThrowCounter::Heard});
        // One second, 50 steps, lets the bike settle on its wheels before a test reads anything.
        Seconds(1.0f);
    }
    float frameTilt() const { return Vector3::Angle(bike->transform().up(), Vector3::up()); }
    // Positive when the shown body leans toward the bike's right.
    float shownLean() const { return Vector3::Dot(bike->leanBody->transform().up(), bike->transform().right()); }
    BikeControl* bike = nullptr;
    ThrowCounter* counter = nullptr;
};

TEST(BikeControl, StandsOnItsWheelsAndRidesOffStraight) {
    Ride r;
    EXPECT_TRUE(r.bike->wheels[0]->isGrounded() && r.bike->wheels[1]->isGrounded());
    EXPECT_LT(r.frameTilt(), 2.0f);
    r.bike->input = DrivingGround::Throttle();
    float t = r.SecondsUntil([&] { return r.bike->speed() >= 50.0f; }, 10.0f);
    EXPECT_LT(t, 4.0f);
    EXPECT_NEAR(r.bike->transform().position().x, 0.0f, 0.5f);
    EXPECT_TRUE(r.bike->driving);
    EXPECT_NEAR(r.bike->lean(), 0.0f, 1.0f) << "no lean going straight";
}

TEST(BikeControl, LeansIntoEachTurnWhileTheFrameStaysUpright) {
    for (float steer : {0.4f, -0.4f}) {
        SCOPED_TRACE(steer);
        Ride r;
        r.bike->input = DrivingGround::Throttle();
        r.SecondsUntil([&] { return r.bike->speed() >= 40.0f; }, 10.0f);
        r.bike->input = {0.35f, 0.0f, steer, false};
        float heading = r.bike->transform().eulerAngles().y;
        float worstTilt = 0.0f;
        // 150 steps are three seconds of turning. The worst tilt is kept because a wobble could be
        // over by the end.
        for (int i = 0; i < 150; ++i) {
            r.scene().Step();
            worstTilt = std::max(worstTilt, r.frameTilt());
        }
        r.scene().world().Step();  // a frame's LateUpdate shows the lean
        // Multiplying by steer makes one check serve both directions and scales the bounds: 20 /
        // 0.4 asks for more than 50 degrees of turn, and 10 / 0.4 below for more than 25 degrees
        // of lean.
        EXPECT_GT(Mathf::DeltaAngle(heading, r.bike->transform().eulerAngles().y) * steer, 20.0f) << "it turns";
        EXPECT_GT(r.bike->lean() * steer, 10.0f) << "leaning toward the inside of the turn";
        EXPECT_LE(std::fabs(r.bike->lean()), r.bike->settings.maxLean);
        // The dot product is the sine of the body's lean, so 0.15 / 0.4 = 0.375 asks for about 22
        // degrees.
        EXPECT_GT(r.shownLean() * steer, 0.15f) << "and the body shows it";
        EXPECT_LT(worstTilt, 8.0f) << "while the physics frame stays upright";
        EXPECT_TRUE(r.bike->driving);
    }
}

TEST(BikeControl, AHardKnockThrowsTheRiderOnceAndTheBikeStopsAnswering) {
    Ride r;
    PhysicsScene::Box("Wall", {0, 1.5f, 30.0f}, {10, 3, 1});
    r.bike->input = DrivingGround::Throttle();
    float t = r.SecondsUntil([&] { return !r.bike->driving; }, 10.0f);
    // SecondsUntil returns 11 when the rider stays on, which fails here.
    ASSERT_LT(t, 10.0f) << "the wall throws the rider";
    EXPECT_LT(r.bike->transform().position().z, 30.0f);
    EXPECT_EQ(r.counter->throws, 1);
    r.Seconds(2.0f);
    EXPECT_EQ(r.counter->throws, 1) << "said once";
    EXPECT_EQ(r.bike->wheels[1]->motorTorque, 0.0f) << "the throttle no longer drives it";
    EXPECT_LT(std::fabs(r.bike->speed()), 10.0f);
}

TEST(BikeControl, TippedPastTheLimitThrowsTheRiderAndAGentleTouchDoesNot) {
    Ride r;
    // A box the bike bumps into at walking pace: a touch, not a crash.
    PhysicsScene::Box("Crate", {0, 0.5f, 4.0f}, {2, 1, 1});
    r.bike->input = DrivingGround::Throttle(0.15f);
    r.Seconds(3.0f);
    EXPECT_TRUE(r.bike->driving);
    EXPECT_EQ(r.counter->throws, 0);
    Rigidbody& body = *r.bike->GetComponent<Rigidbody>();
    // Ten degrees past the limit, set directly on the body, so the throw must come from the tilt
    // and not from a knock.
    body.MoveRotation(Quaternion::Euler(0.0f, 0.0f, r.bike->settings.crashTilt + 10.0f));
    r.Seconds(0.1f);
    EXPECT_FALSE(r.bike->driving);
    EXPECT_EQ(r.counter->throws, 1);
}

}  // namespace
}  // namespace rp
