// Bodies placed by hand every frame (walkers' kinematic bodies, character capsules) keep a loose
// box in the broadphase. What the game asks of them must still meet the exact shape: rays at its
// leading face as it advances, rays just beside it, and a trigger it comes close to but does not
// reach.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Objects.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::ContactRecorder;
using test::PhysicsScene;

constexpr float kRadius = 0.5f;
constexpr float kStride = 0.02f;  ///< metres a frame: a walker's pace at 50 Hz

TEST(HandMovedBodies, RaysAndTriggersMeetTheExactShapeAtEveryStepOfASlowWalk) {
    std::vector<std::string> journal;  // outlives the scene: its teardown still reports exits
    PhysicsScene s;
    // The zone's near face stands at x = 2.1: the walk below ends 0.1 m short of it, then steps in.
    PhysicsScene::Trigger("zone", {3.1f, 0, 0}, {2, 2, 2}).gameObject().AddComponent<ContactRecorder>(journal);
    SceneObject& walker = SceneObject::Create("walker");
    walker.AddComponent<SphereCollider>().SetRadius(kRadius);
    walker.AddComponent<Rigidbody>().SetIsKinematic(true);
    walker.AddComponent<ContactRecorder>(journal);
    s.Step();

    RaycastHit hit;
    for (int frame = 1; frame <= 75; ++frame) {
        const float x = kStride * static_cast<float>(frame);
        walker.transform().SetPosition({x, 0, 0});
        s.Step();
        // Straight down through the leading edge, wherever the walk has got to: a box left behind
        // the walker would never hand the ray its shape.
        ASSERT_TRUE(Physics::Raycast(Vector3{x + 0.4f, 2.0f, 0.0f}, Vector3::down(), hit, 4.0f, LayerMask::Everything(),
                                     QueryTriggerInteraction::Ignore))
            << "frame " << frame;
        EXPECT_NEAR(hit.point.y, std::sqrt(kRadius * kRadius - 0.16f), 1e-2f) << "frame " << frame;
        // A ray 5 cm clear of the sphere's front meets nothing, however loose its box.
        EXPECT_FALSE(Physics::Raycast(Vector3{x + kRadius + 0.05f, 2.0f, 0.0f}, Vector3::down(), 4.0f,
                                      LayerMask::Everything(), QueryTriggerInteraction::Ignore))
            << "frame " << frame;
    }
    // At x = 1.5 the sphere is 0.1 m short of the zone: close enough for the boxes to overlap.
    EXPECT_TRUE(journal.empty()) << journal.front();
    for (int frame = 0; frame < 10; ++frame) {
        walker.transform().SetPosition({1.5f + kStride * static_cast<float>(frame + 1), 0, 0});
        s.Step();
    }
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "zone.enter:walker");
}

}  // namespace
}  // namespace rp
