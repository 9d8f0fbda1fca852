/*
 * Checks how rigid bodies move and how their poses and colliders stay in step with the scene
 * objects. A test creates bodies, often turns gravity off so that one cause of motion is left,
 * advances the scene a counted number of steps, and compares the transform with simple mechanics.
 * Adding a body, switching it to kinematic, disabling it or hanging a collider under it changes
 * which colliders move with it, and queries and isStatic are used to see that.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::PhysicsScene;

TEST(Rigidbody, FallsUnderGravityAndWritesItsPoseBack) {
    PhysicsScene s;
    Rigidbody& ball = PhysicsScene::Ball("ball", {0, 100, 0});
    s.Step(50);  // one second
    // Free fall for one second is 4.905 m. Moving in 0.02 s slices lands slightly off that, about
    // 5.00 m when velocity is updated before position, and the tolerance leaves room for it.
    EXPECT_NEAR(ball.transform().position().y, 100.0f - 0.5f * 9.81f, 0.25f);
    EXPECT_NEAR(ball.velocity().y, -9.81f, 0.1f);
    EXPECT_NEAR(ball.position().y, ball.transform().position().y, 1e-4f);
}

TEST(Rigidbody, GravityFollowsTheWorldAndTheBodysOwnSwitch) {
    PhysicsScene s;
    Rigidbody& floating = PhysicsScene::Ball("floating", {0, 10, 0});
    floating.SetUseGravity(false);
    Rigidbody& kinematic = PhysicsScene::Ball("kinematic", {5, 10, 0});
    kinematic.SetIsKinematic(true);
    Rigidbody& rising = PhysicsScene::Ball("rising", {10, 10, 0});
    // Puts the bodies in the world under the old gravity first, so the new value has to reach
    // bodies that already exist.
    s.Step();
    Physics::SetGravity({0, 5, 0});
    s.Step(50);
    EXPECT_NEAR(floating.transform().position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(kinematic.transform().position().y, 10.0f, 1e-3f);
    // One second at 5 m/s² lifts it about 2.5 m, less the little it lost falling during the first
    // step, so 12 is a cautious bound.
    EXPECT_GT(rising.transform().position().y, 12.0f);
}

TEST(Rigidbody, VelocityAndImpulsesMoveItAndMassResists) {
    PhysicsScene s;
    Physics::SetGravity(Vector3::zero());
    Rigidbody& light = PhysicsScene::Ball("light", {0, 0, 0});
    Rigidbody& heavy = PhysicsScene::Ball("heavy", {0, 0, 10});
    heavy.SetMass(4.0f);
    // An impulse changes speed by impulse over mass: 2 / 1 = 2 m/s for the light ball and 2 / 4 =
    // 0.5 m/s for the heavy one, which over one second are also the distances checked.
    light.AddForce({2, 0, 0}, ForceMode::Impulse);
    heavy.AddForce({2, 0, 0}, ForceMode::Impulse);
    s.Step(50);
    EXPECT_NEAR(light.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(heavy.transform().position().x, 0.5f, 0.05f);
    // Sets the velocity outright: -3 m/s for one second takes z from 10 to 7.
    heavy.SetVelocity({0, 0, -3});
    s.Step(50);
    EXPECT_NEAR(heavy.transform().position().z, 7.0f, 0.05f);
    EXPECT_NEAR(heavy.velocity().z, -3.0f, 1e-3f);
}

TEST(Rigidbody, ChildCollidersRideTheBodyAndHitsNameThem) {
    PhysicsScene s;
    PhysicsScene::Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& car = SceneObject::Create("car");
    car.transform().SetPosition({0, 2, 0});
    // The body is added before any collider exists, so each child box has to find it through its
    // parent when it is added.
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetMass(100.0f);
    SceneObject& chassis = SceneObject::Create("chassis", &car.transform());
    chassis.AddComponent<BoxCollider>().SetSize({2, 1, 4});
    SceneObject& roof = SceneObject::Create("roof", &car.transform());
    roof.transform().SetLocalPosition({0, 1, 0});
    roof.AddComponent<BoxCollider>().SetSize({1.5f, 1, 2});
    s.Step(100);
    // The ground's top is at y = 0 and the chassis is 1 m high, so the car's origin settles at 0.5
    // and the roof, 1 m above it, at 1.5.
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f) << "the chassis box rests on the ground";
    EXPECT_NEAR(roof.transform().position().y, 1.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject(), &roof);
    EXPECT_EQ(hit.rigidbody, &body);
    // The roof reaches only 0.75 m in x and 1 m in z, the chassis 1 m and 2 m. This ray passes
    // beside the roof and must name the chassis, though both belong to one body.
    ASSERT_TRUE(Physics::Raycast(Vector3{0.9f, 10, 1.8f}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject(), &chassis);
    EXPECT_FALSE(chassis.GetComponent<BoxCollider>()->isStatic());
}

TEST(Rigidbody, EachColliderOfABodyAnswersMasksForItsOwnLayer) {
    PhysicsScene s;
    Physics::SetGravity(Vector3::zero());
    SceneObject& car = SceneObject::Create("car");
    car.AddComponent<Rigidbody>();
    SceneObject& chassis = SceneObject::Create("chassis", &car.transform());
    // The layers sit on the children and differ from each other, so filtering the whole body by a
    // single layer would give a wrong answer to one of the rays.
    chassis.SetLayer(12);
    chassis.AddComponent<BoxCollider>().SetSize({2, 1, 4});
    SceneObject& sensor = SceneObject::Create("sensor", &car.transform());
    sensor.SetLayer(16);
    sensor.transform().SetLocalPosition({0, 1, 0});
    sensor.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 10, 0}, Vector3::down(), hit, 20.0f, LayerMask::Of(12)));
    EXPECT_EQ(hit.gameObject(), &chassis) << "the ray passes the sensor on the other layer";
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 10, 0}, Vector3::down(), hit, 20.0f, LayerMask::Of(16)));
    EXPECT_EQ(hit.gameObject(), &sensor);
    // The sphere lies inside the chassis but outside the sensor, which ends at x = 0.5. Touching
    // the body is not enough: the piece touched must be on the layer asked for.
    EXPECT_FALSE(Physics::CheckSphere({0.8f, 0, 1.5f}, 0.1f, LayerMask::Of(16)));
}

TEST(Rigidbody, DisablingItLeavesItsCollidersBehindAsScenery) {
    PhysicsScene s;
    Rigidbody& ball = PhysicsScene::Ball("ball", {0, 10, 0});
    s.Step(10);
    ball.SetEnabled(false);
    // Read after disabling, so any later fall, or a pose written back late, would show as a
    // difference.
    float y = ball.transform().position().y;
    s.Step(25);
    EXPECT_FLOAT_EQ(ball.transform().position().y, y);
    EXPECT_TRUE(Physics::CheckSphere({0, y, 0}, 0.1f)) << "its sphere still stands there";
}

// Reads its object's position in Update, where game code looks.
struct UpdateProbe : Component {
    Vector3 seen;
    void Update() override { seen = transform().position(); }
};

TEST(Rigidbody, InterpolationDrawsEvenStepsWhileGameCodeSeesTheSimulation) {
    // A frame of 1/60 s is shorter than a physics step, so some frames run no step at all. That is
    // what makes the plain body stand still now and then.
    PhysicsScene s(1.0f / 60.0f);
    Physics::SetGravity(Vector3::zero());
    Rigidbody& smooth = PhysicsScene::Ball("smooth", {0, 0, 0});
    smooth.SetInterpolate(true);
    auto& probe = smooth.gameObject().AddComponent<UpdateProbe>();
    Rigidbody& plain = PhysicsScene::Ball("plain", {0, 0, 10});
    s.Step();
    smooth.SetVelocity({6, 0, 0});
    plain.SetVelocity({6, 0, 0});
    // Lets the new velocity show in the poses being blended before the even steps are measured.
    s.Step(3);
    float lastSmooth = smooth.transform().position().x, lastPlain = plain.transform().position().x;
    // Starts well above any real step, so the loop's minimum always comes from a measured frame.
    float smallestPlain = 1.0f;
    for (int i = 0; i < 30; ++i) {
        s.Step();
        float x = smooth.transform().position().x;
        EXPECT_NEAR(x - lastSmooth, 0.1f, 0.01f) << "6 m/s is 0.1 m every drawn frame";
        // The transform holds the drawn pose after the frame but the simulated one during Update,
        // so game logic never works from a position that lags behind.
        EXPECT_NEAR(probe.seen.x, smooth.position().x, 1e-4f) << "Update saw the simulated pose";
        lastSmooth = x;
        smallestPlain = std::min(smallestPlain, plain.transform().position().x - lastPlain);
        lastPlain = plain.transform().position().x;
    }
    EXPECT_LT(smallestPlain, 0.01f) << "without it some frames show no step at all";
    EXPECT_LE(smooth.transform().position().x, smooth.position().x) << "drawn a little behind";
}

TEST(Rigidbody, SceneryHungUnderABodyStartsRidingIt) {
    PhysicsScene s;
    Physics::SetGravity(Vector3::zero());
    Rigidbody& ball = PhysicsScene::Ball("ball", {0, 0, 0});
    BoxCollider& crate = PhysicsScene::Box("crate", {5, 0, 0}, {1, 1, 1});
    s.Step();
    ASSERT_TRUE(crate.isStatic());
    PhysicsScene::Box("post", {5, 0, 3}, {2, 2, 0.5f});  // in the crate's way, not the ball's
    // The crate keeps its place in the world, 5 m to the side, and changes from fixed scenery into
    // a piece of the ball's body.
    crate.transform().SetParent(&ball.transform());
    ball.SetConstraints(kFreezeRotation);  // so the off-centre knock stops it rather than spins it
    ball.SetVelocity({0, 0, 2});
    // Unhindered, 2 m/s for three seconds would carry the ball 6 m. The crate's front is 0.5 m
    // ahead of its centre and the post's face is at z = 2.75, so they meet with the ball near
    // 2.25.
    s.Step(150);
    EXPECT_FALSE(crate.isStatic());
    EXPECT_LT(ball.transform().position().z, 2.5f) << "the crate, part of the ball now, hit the post";
}

TEST(Rigidbody, KinematicFollowsItsTransformAndPushesDynamicBodies) {
    PhysicsScene s;
    Physics::SetGravity(Vector3::zero());
    SceneObject& pusher = SceneObject::Create("pusher");
    pusher.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    Rigidbody& ball = PhysicsScene::Ball("ball", {2, 0, 0});
    for (int i = 0; i < 50; ++i) {
        // Asks for a new target before each step, 0.05 m further on, ending at 50 * 0.05 = 2.5.
        // The box's front face is then at x = 3, so the ball's centre must be beyond that.
        kinematic.MovePosition({0.05f * static_cast<float>(i + 1), 0, 0});
        s.Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.5f, 1e-3f);
    EXPECT_GT(ball.transform().position().x, 3.0f) << "pushed ahead of the box";
    EXPECT_TRUE(pusher.GetComponent<BoxCollider>()->isStatic()) << "kinematic bodies are fixed geometry to others";
}

TEST(Rigidbody, TurningKinematicOffDropsItWithItsColliders) {
    PhysicsScene s;
    SceneObject& crate = SceneObject::Create("crate");
    crate.transform().SetPosition({0, 5, 0});
    crate.AddComponent<CapsuleCollider>();
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    s.Step(25);
    EXPECT_NEAR(crate.transform().position().y, 5.0f, 1e-4f);
    // The switch happens on a body already in the world: after half a second held at y = 5,
    // another half second of free fall takes it about 1.2 m down, below 4.
    body.SetIsKinematic(false);
    s.Step(25);
    EXPECT_LT(crate.transform().position().y, 4.0f);
    // Aimed at the fallen position, so the ray hits only if the capsule came down with its body.
    EXPECT_TRUE(Physics::Raycast(crate.transform().position() + Vector3{0, 0, -5}, Vector3::forward(), 10.0f));
}

}  // namespace
}  // namespace rp
