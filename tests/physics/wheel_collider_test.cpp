/*
 * Puts wheel colliders under rigid bodies on a flat road and judges them by how the whole vehicle
 * moves. A test builds its bodies, lets physics steps settle the springs, then writes torque,
 * brake and steering straight into the wheels' fields and steps again before reading position,
 * speed and wheel pose. Bounds are loose where they check driving behaviour and tight where the
 * geometry fixes the answer. The last test leaves the body out and looks at a wheel that has
 * nothing to carry.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/WheelCollider.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::PhysicsScene;

// A 1200 kg car on a long flat road: a box body on four wheels at its corners.
struct Car {
    // The step length must match the 0.02 that Drive divides by, or its seconds stop being
    // seconds.
    PhysicsScene scene{0.02f};
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    // The road's top is at y = 0, since its centre is at -0.5 and it is 1 thick. The car starts at
    // 0.8 with its wheel mounts 0.2 lower, and the 50 steps, one second, let it drop onto its
    // springs before a test measures anything.
    Car() {
        PhysicsScene::Box("road", {0, -0.5f, 0}, {400, 1, 400}, 9);
        SceneObject& car = SceneObject::Create("car");
        car.transform().SetPosition({0, 0.8f, 0});
        car.SetLayer(12);
        body = &car.AddComponent<Rigidbody>();
        body->SetMass(1200.0f);
        body->SetCenterOfMass({0, -0.2f, 0});
        car.AddComponent<BoxCollider>().SetSize({1.8f, 0.6f, 4.2f});
        const Vector3 corners[4] = {
            {-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            // Wheels are children of the car, so the corners are local offsets and each wheel
            // finds its place from the body.
            SceneObject& w = SceneObject::Create("wheel", &car.transform());
            w.transform().SetLocalPosition(corners[i]);
            w.SetLayer(12);
            wheels[i] = &w.AddComponent<WheelCollider>();
        }
        scene.Step(50);  // settle on the springs
    }
    Vector3 position() const { return body->transform().position(); }
    // Along the road: the suspension's last push leaves a small vertical velocity even at rest.
    float speed() const {
        Vector3 v = body->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    // Torque and brake go to all four wheels, steering to the front pair. The values stay set
    // after the call, so a later Drive has to pass zeros to clear them. Rounding keeps a quotient
    // just below a whole number from losing a step: 3 seconds give 150 steps.
    void Drive(float torque, float steer, float brake, float seconds) {
        for (WheelCollider* w : wheels) {
            w->motorTorque = torque;
            w->brakeTorque = brake;
        }
        wheels[0]->steerAngle = wheels[1]->steerAngle = steer;
        scene.Step(static_cast<int>(std::lround(seconds / 0.02f)));
    }
};

TEST(WheelCollider, ACarRestsOnItsWheelsAndTheirPosesFollowTheBody) {
    Car car;
    for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
    // The box is 0.6 high, so a car lying on it would have its centre at 0.3.
    EXPECT_GT(car.position().y, 0.35f) << "held up by the springs, not lying on its box";
    EXPECT_LT(car.speed(), 0.05f);
    Vector3 p;
    Quaternion r;
    car.wheels[1]->GetWorldPose(p, r);
    // With the road's top at zero, a wheel that touches it has its centre one radius up.
    EXPECT_NEAR(p.y, car.wheels[1]->radius(), 0.03f) << "the wheel touches the road";
    EXPECT_NEAR(p.x, 0.8f, 0.02f);
    EXPECT_NEAR(p.z, 1.4f, 0.02f);
}

TEST(WheelCollider, ACarAcceleratesSteersAndBrakesToAStop) {
    Car car;
    car.Drive(400.0f, 0.0f, 0.0f, 3.0f);
    float cruising = car.speed();
    EXPECT_GT(cruising, 5.0f);
    EXPECT_GT(car.position().z, 5.0f) << "positive torque drives forward";
    EXPECT_NEAR(car.position().x, 0.0f, 0.2f) << "straight ahead";
    EXPECT_GT(car.wheels[2]->rpm(), 100.0f);

    float headingBefore = car.body->transform().eulerAngles().y;
    car.Drive(200.0f, 20.0f, 0.0f, 2.0f);
    // The remainder folds the difference into -180 to 180, so a turn across north still counts:
    // from 350 to 15 degrees is -335, which becomes 25.
    float turned = std::remainder(car.body->transform().eulerAngles().y - headingBefore, 360.0f);
    EXPECT_GT(turned, 20.0f) << "a positive steer angle turns right";
    Vector3 p;
    Quaternion r;
    car.wheels[0]->GetWorldPose(p, r);
    // The axle is the one wheel axis the rolling leaves alone: its turn from the car's is the steering.
    Vector3 axle = Quaternion::Inverse(car.body->transform().rotation()) * (r * Vector3::right());
    // A yaw by an angle a takes the right axis to (cos a, 0, -sin a), so negating z gives the
    // angle back with its sign. At 20 degrees the axle is about (0.94, 0, -0.34). The factor turns
    // radians into degrees.
    float wheelYaw = std::atan2(-axle.z, axle.x) * 57.29578f;
    EXPECT_NEAR(wheelYaw, 20.0f, 1.0f) << "the front wheel's pose shows its steering";

    car.Drive(0.0f, 0.0f, 3000.0f, 4.0f);
    EXPECT_LT(car.speed(), 0.1f);
    Vector3 stopped = car.position();
    car.Drive(0.0f, 0.0f, 3000.0f, 1.0f);
    EXPECT_LT((car.position() - stopped).magnitude(), 0.05f) << "and stays stopped";
}

// A rider's balance: torque about the bike's length against its lean and its roll rate.
struct Balance : Component {
    void FixedUpdate() override {
        Rigidbody* rb = GetComponent<Rigidbody>();
        Vector3 forward = transform().forward();
        // Up crossed with forward is the level direction to the right, so this is the sine of the
        // lean, positive to the right. A positive torque about forward tips the bike left, which
        // rights it. A lean of 0.1 gives 400, less 600 for each radian per second of roll already
        // under way to the left.
        float lean = Vector3::Dot(transform().up(), Vector3::Cross(Vector3::up(), forward));
        float roll = Vector3::Dot(rb->angularVelocity(), forward);
        rb->AddTorque(forward * (lean * 4000.0f - roll * 600.0f));
    }
};

TEST(WheelCollider, ABikeOnTwoWheelsRidesUprightWithItsRidersBalance) {
    PhysicsScene s;
    PhysicsScene::Box("road", {0, -0.5f, 0}, {400, 1, 400});
    SceneObject& bike = SceneObject::Create("bike");
    bike.transform().SetPosition({0, 0.7f, 0});
    Rigidbody& body = bike.AddComponent<Rigidbody>();
    body.SetMass(250.0f);
    bike.AddComponent<BoxCollider>().SetSize({0.4f, 0.5f, 1.8f});
    bike.AddComponent<Balance>();
    WheelCollider* wheels[2] = {};
    for (int i = 0; i < 2; ++i) {
        SceneObject& w = SceneObject::Create("wheel", &bike.transform());
        w.transform().SetLocalPosition({0, -0.2f, i == 0 ? 0.75f : -0.75f});
        wheels[i] = &w.AddComponent<WheelCollider>();
        wheels[i]->SetSuspensionSpring(20000.0f);
        wheels[i]->SetSuspensionDamper(2500.0f);
    }
    s.Step(50);
    wheels[1]->motorTorque = 150.0f;
    s.Step(100);
    EXPECT_GT(bike.transform().position().z, 3.0f);
    // The rear wheel's torque is still set, so the bike steers under power. It has been heading
    // along +z, which makes a right turn show up as growing x.
    wheels[0]->steerAngle = 10.0f;
    s.Step(100);
    EXPECT_GT(bike.transform().position().x, 1.0f) << "turns right";
    EXPECT_GT(Vector3::Dot(bike.transform().up(), Vector3::up()), 0.95f) << "and stays on its wheels";
    EXPECT_TRUE(wheels[0]->isGrounded() && wheels[1]->isGrounded());
}

TEST(WheelCollider, AWheelWithoutARigidbodyWarnsAndHangsAtFullTravel) {
    PhysicsScene s;
    SceneObject& o = SceneObject::Create("loose wheel");
    o.transform().SetPosition({0, 2, 0});
    auto& wheel = o.AddComponent<WheelCollider>();
    s.Step();
    EXPECT_TRUE(s.world().LogContains("loose wheel"));
    Vector3 p;
    Quaternion r;
    wheel.GetWorldPose(p, r);
    // With no load and no ground in reach, the wheel hangs its full suspension travel below the
    // mount at y = 2.
    EXPECT_NEAR(p.y, 2.0f - wheel.suspensionDistance(), 1e-4f);
    EXPECT_FALSE(wheel.isGrounded());
}

}  // namespace
}  // namespace rp
