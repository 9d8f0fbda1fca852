/*
 * Checks what rays, lines, sphere casts and overlap tests find among colliders set up by hand. A
 * test opens a scene, places boxes, meshes or characters at known poses, and compares the answers
 * of the static Physics calls with distances worked out from the sizes. Colliders can be queried
 * as soon as they are created or disabled, but a later transform change reaches the queries only
 * through a step or SyncTransforms, so the order of move, step and query matters throughout. The
 * last two tests build a plain TestWorld instead, to cover a physics world that arrives late or
 * not at all.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Objects.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::PhysicsScene;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The mask test puts its one target on this layer; kCharacter stays empty there, so a mask of
// kCharacter alone must find nothing.
constexpr int kGround = 9;
constexpr int kCharacter = 8;

// Keeps the order the query returned, so a caller compares without regard to order where the order
// is not part of what it checks.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->gameObject().name());
    return out;
}

TEST(Raycast, ReportsPointNormalDistanceColliderAndObject) {
    PhysicsScene s;
    // Sizes are full edge lengths: a depth of 2 centred at z = 10 puts the near face at 10 - 1 =
    // 9, which is the distance expected below. The 8.5 m ray therefore stops half a metre short.
    BoxCollider& wall = PhysicsScene::Box("wall", {0, 0, 10}, {4, 4, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_EQ(hit.gameObject(), &wall.gameObject());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3::forward(), 8.5f)) << "short of the wall";
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3::back(), 100.0f));
}

TEST(Raycast, FindsTheClosestOfSeveralAndAllOfThemInOrder) {
    PhysicsScene s;
    // Created in the order far, near, middle, so neither creation order nor its reverse can pass
    // for order by distance. The near faces stand at z = 19, 4 and 11.
    PhysicsScene::Box("far", {0, 0, 20}, {2, 2, 2});
    PhysicsScene::Box("near", {0, 0, 5}, {2, 2, 2});
    PhysicsScene::Box("middle", {0, 0, 12}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
    EXPECT_EQ(hit.gameObject()->name(), "near");
    std::vector<std::string> order;
    for (const RaycastHit& h : Physics::RaycastAll(Ray({0, 0, 0}, Vector3::forward()))) {
        order.push_back(h.gameObject()->name());
    }
    EXPECT_THAT(order, ElementsAre("near", "middle", "far"));
}

TEST(Linecast, IsBlockedOnlyByABodyBetweenItsEnds) {
    PhysicsScene s;
    // Fills y from 0.5 to 1.5 and z from 4.5 to 5.5. The line that ends at z = 4 is thus half a
    // metre short, and the one at y = 3 clears the top by 1.5 m.
    PhysicsScene::Box("between", {0, 1, 5}, {1, 1, 1});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "between");
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 4})) << "ends before the box";
    EXPECT_FALSE(Physics::Linecast({0, 3, 0}, {0, 3, 10})) << "passes above it";
    // Equal ends give no direction to cast along, so this case must come back as a plain miss.
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 0})) << "a line of no length";
}

// Every query, asked with a mask that leaves the target's layer out and then with one that has it.
struct MaskedQuery {
    const char* name;
    // Runs one kind of query with the given mask and reduces its answer to whether anything was
    // found, so that calls with different return types share one loop.
    std::function<bool(LayerMask)> run;
};

TEST(LayerMasks, EveryQueryHonoursItsMask) {
    PhysicsScene s;
    // Spans z from 4 to 6. The rays and casts from the origin run into its near face, and the
    // spheres of radius 0.5 at z = 4 straddle that face, so only the mask can make a query fail.
    PhysicsScene::Box("ground", {0, 0, 5}, {2, 2, 2}, kGround);
    const Vector3 origin{0, 0, 0};
    const std::vector<MaskedQuery> queries = {
        {"Raycast", [&](LayerMask m) { return Physics::Raycast(origin, Vector3::forward(), 20.0f, m); }},
        {"RaycastAll",
         [&](LayerMask m) { return !Physics::RaycastAll(Ray(origin, Vector3::forward()), 20.0f, m).empty(); }},
        {"Linecast",
         [&](LayerMask m) {
             return Physics::Linecast(origin, {0, 0, 10}, m);
         }},
        {"SphereCast",
         [&](LayerMask m) {
             RaycastHit hit;
             return Physics::SphereCast(origin, 0.5f, Vector3::forward(), hit, 20.0f, m);
         }},
        {"CheckSphere",
         [&](LayerMask m) {
             return Physics::CheckSphere({0, 0, 4}, 0.5f, m);
         }},
        {"OverlapSphere",
         [&](LayerMask m) {
             return !Physics::OverlapSphere({0, 0, 4}, 0.5f, m).empty();
         }},
    };
    // Two masks leave the ground out, one by naming another layer and one by naming everything
    // else; two let it in, one among several layers and one with all. A query that dropped its
    // mask would fail the first pair, and one that demanded an exact match would fail the second.
    for (const MaskedQuery& q : queries) {
        EXPECT_FALSE(q.run(LayerMask::Of(kCharacter))) << q.name;
        EXPECT_FALSE(q.run(~LayerMask::Of(kGround))) << q.name;
        EXPECT_TRUE(q.run(LayerMask::Of(kGround) | LayerMask::Of(kCharacter))) << q.name;
        EXPECT_TRUE(q.run(LayerMask::Everything())) << q.name;
    }
}

TEST(LayerMasks, ColliderOnALayerChangedAfterEnablingIsFilteredByItsNewLayer) {
    PhysicsScene s;
    BoxCollider& box = PhysicsScene::Box("box", {0, 0, 5}, {2, 2, 2});
    // Lets the box settle into the world on its first layer, so that the change below has to
    // update a collider already registered there.
    s.Step();
    box.gameObject().SetLayer(16);
    s.Step();
    // The old layer must stop matching as well as the new one starting to; checking only layer 16
    // would miss a collider that answered to both.
    EXPECT_FALSE(Physics::Raycast(Vector3{}, Vector3::forward(), 20.0f, LayerMask::Of(0)));
    EXPECT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), 20.0f, LayerMask::Of(16)));
}

TEST(Triggers, QueriesHitThemOnlyWhenAskedTo) {
    PhysicsScene s;
    PhysicsScene::Trigger("zone", {0, 0, 5}, {2, 2, 2});
    // Only the trigger argument varies between calls, so a change in the answer comes from it or
    // from the global setting.
    auto ray = [](QueryTriggerInteraction t) {
        return Physics::Raycast(Vector3{}, Vector3::forward(), 20.0f, LayerMask::Everything(), t);
    };
    EXPECT_TRUE(ray(QueryTriggerInteraction::Collide));
    EXPECT_FALSE(ray(QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(ray(QueryTriggerInteraction::UseGlobal)) << "triggers are hit by default";
    // The global setting decides only for UseGlobal. The sphere check that passes no trigger
    // argument follows it and now misses, while an explicit Collide still hits.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(ray(QueryTriggerInteraction::UseGlobal));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 5}, 0.5f));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 5}, 0.5f, LayerMask::Everything(), QueryTriggerInteraction::Collide));
}

TEST(SphereCast, StopsWhereTheSphereFirstTouchesAndSkipsWhatItStartsIn) {
    PhysicsScene s;
    PhysicsScene::Box("wall", {0, 0, 10}, {4, 4, 2});
    // A ray past the wall's edge misses; the sphere around it does not.
    EXPECT_FALSE(Physics::Raycast(Vector3{2.3f, 0, 0}, Vector3::forward(), 20.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({2.3f, 0, 0}, 0.5f, Vector3::forward(), hit, 20.0f));
    // The wall ends at x = 2, so the sphere's centre passes 0.3 m outside it. With radius 0.5 it
    // first touches the edge when the centre is sqrt(0.25 - 0.09) = 0.4 m before the face at z =
    // 9, a distance of 8.6. Meeting the face squarely would give 8.5.
    EXPECT_GT(hit.distance, 8.5f);
    EXPECT_LT(hit.distance, 9.0f);
    EXPECT_EQ(hit.gameObject()->name(), "wall");
    // Reaches 1.5 m each way from the origin, so the sphere of radius 0.5 starts wholly inside it
    // and the cast has to carry on to the wall.
    PhysicsScene::Box("around", {0, 0, 0}, {3, 3, 3});
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), hit, 20.0f));
    EXPECT_EQ(hit.gameObject()->name(), "wall") << "the box it starts inside is not reported";
}

TEST(SphereCast, PassesThroughEveryPieceOfTheBodyItIsToldToIgnoreAndNoOther) {
    PhysicsScene s;
    PhysicsScene::Box("wall", {0, 0, 12}, {4, 4, 2});
    // Builds a body of two boxes on two objects, the roof one metre up and two metres further on.
    // The Rigidbody is added last, to the parent alone, so it has to take in colliders that
    // already exist, including the child's.
    auto van = [](const char* name, float z) -> Rigidbody& {
        SceneObject& body = SceneObject::Create(name);
        body.transform().SetPosition({0, 0, z});
        body.AddComponent<BoxCollider>().SetSize({2, 1, 2});
        SceneObject& roof = SceneObject::Create(std::string(name) + " roof", &body.transform());
        roof.transform().SetLocalPosition({0, 1, 2});
        roof.AddComponent<BoxCollider>().SetSize({2, 1, 2});
        Rigidbody& rb = body.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        return rb;
    };
    // Along z the near van's body fills 2 to 4 and its roof 4 to 6; the far van's fill 6 to 8 and
    // 8 to 10. The wall begins at 11, so nothing overlaps and the expected order is plain.
    Rigidbody& near = van("near", 3);
    Rigidbody& far = van("far", 7);
    s.Step();
    RaycastHit hit;
    // Low, the sphere meets the vans' bodies; high, their roofs.
    for (float y : {0.0f, 1.0f}) {
        // The first cast ignores nothing and shows that the near van really is in the way at this
        // height; without it, the next one could pass for the wrong reason.
        ASSERT_TRUE(Physics::SphereCast({0, y, 0}, 0.3f, Vector3::forward(), hit, 20.0f));
        EXPECT_EQ(hit.rigidbody, &near);
        ASSERT_TRUE(Physics::SphereCast({0, y, 0}, 0.3f, Vector3::forward(), hit, 20.0f, LayerMask::Everything(),
                                        QueryTriggerInteraction::UseGlobal, &near));
        EXPECT_EQ(hit.rigidbody, &far) << "at height " << y;
        // Ignoring the far van must not change the answer, since the near one is still met first.
        ASSERT_TRUE(Physics::SphereCast({0, y, 0}, 0.3f, Vector3::forward(), hit, 20.0f, LayerMask::Everything(),
                                        QueryTriggerInteraction::UseGlobal, &far));
        EXPECT_EQ(hit.rigidbody, &near);
    }
}

TEST(SphereCast, PassesThroughTheCharacterItIsToldToIgnoreButStillMeetsOthers) {
    PhysicsScene s;
    PhysicsScene::Box("wall", {0, 1, 12}, {4, 4, 2});
    // Characters are ignored by their collider, not by a Rigidbody as the vans are: the controller
    // itself is what a hit reports.
    auto character = [](const char* name, float z) -> CharacterController& {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition({0, 0, z});
        return o.AddComponent<CharacterController>();
    };
    CharacterController& followed = character("followed", 4);
    CharacterController& passerby = character("passerby", 8);
    s.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, Vector3::forward(), hit, 20.0f));
    EXPECT_EQ(hit.collider, &followed);
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, Vector3::forward(), hit, 20.0f, LayerMask::Everything(),
                                    QueryTriggerInteraction::UseGlobal, &followed));
    EXPECT_EQ(hit.collider, &passerby);
    // Takes effect without a step. With the passer-by gone, the cast must reach the wall; finding
    // the followed character instead would mean it had only been passed over while another hit was
    // available.
    passerby.SetEnabled(false);
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, Vector3::forward(), hit, 20.0f, LayerMask::Everything(),
                                    QueryTriggerInteraction::UseGlobal, &followed));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
}

TEST(OverlapSphere, ReturnsEachOverlappedColliderOnce) {
    PhysicsScene s;
    PhysicsScene::Box("a", {0, 0, 0}, {1, 1, 1});
    PhysicsScene::Box("b", {1.2f, 0, 0}, {1, 1, 1});
    PhysicsScene::Box("far", {10, 0, 0}, {1, 1, 1});
    // The sphere covers x from 0.3 to 0.9, while a ends at 0.5 and b begins at 0.7, so it reaches
    // 0.2 m into both. The order of the two is left open.
    EXPECT_THAT(Names(Physics::OverlapSphere({0.6f, 0, 0}, 0.3f)), UnorderedElementsAre("a", "b"));
    EXPECT_THAT(Names(Physics::OverlapSphere({5, 0, 0}, 1.0f)), ElementsAre());
    EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 1.0f));
    // The point lies at the centre of box a, so the zero radius alone must make this false.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.0f)) << "no radius, no overlap";
}

TEST(MeshCollider, RaysHitItsTrianglesAndMissItsHoles) {
    PhysicsScene s;
    SceneObject& o = SceneObject::Create("ramp");
    auto& mesh = o.AddComponent<MeshCollider>();
    // One 10 x 10 quad at y = 0, and a second quad far off that a stray index would have joined.
    mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2, 0, 9, 1});
    RaycastHit hit;
    // At x = z = 1 the ray comes down on the diagonal the two triangles share, so a crack along
    // that edge would show as a miss. The corner order 0, 2, 1 makes (10, 0, 10) x (10, 0, 0)
    // point up, hence the normal of +1 in y.
    ASSERT_TRUE(Physics::Raycast(Vector3{1, 5, 1}, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3{8, 5, 0}, Vector3::down(), 20.0f));
    // Index 9 is past the four vertices. Only that triangle may be dropped: the hit above shows
    // that the others were kept.
    EXPECT_TRUE(s.world().LogContains("ramp")) << "the bad triangle is named in a warning";
}

TEST(Colliders, FollowTheirTransformAndLeaveTheWorldWhenDisabled) {
    PhysicsScene s;
    BoxCollider& box = PhysicsScene::Box("box", {0, 0, 5}, {1, 1, 1});
    EXPECT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), 20.0f));
    box.transform().SetPosition({10, 0, 5});
    s.Step();
    EXPECT_FALSE(Physics::Raycast(Vector3{}, Vector3::forward(), 20.0f));
    EXPECT_TRUE(Physics::Raycast(Vector3{10, 0, 0}, Vector3::forward(), 20.0f));
    // Disabling and enabling need no step, unlike the move above. Once enabled again, the box must
    // stand at its moved place, not where it was first created.
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3{10, 0, 0}, Vector3::forward(), 20.0f));
    box.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3{10, 0, 0}, Vector3::forward(), 20.0f));
    box.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3{10, 0, 0}, Vector3::forward(), 20.0f));
}

TEST(Colliders, ScaleAndRotationShapeWhatRaysHitAndTheBounds) {
    PhysicsScene s;
    BoxCollider& box = PhysicsScene::Box("box", {0, 0, 0}, {1, 1, 1});
    // The centre is in local space, so a scale of 2 lifts it from y = 1 to y = 2, and the half
    // edge grows from 0.5 to 1. Turning 45 degrees about y swings a corner, sqrt(1 + 1) = 1.414 m
    // out, onto the x and z axes.
    box.SetCenter({0, 1, 0});
    box.transform().SetLocalScale({2, 2, 2});
    box.transform().SetEulerAngles({0, 45, 0});
    s.Step();
    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f) << "a turned box fills a wider square";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 2, -5}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.point.z, -std::sqrt(2.0f), 1e-3f) << "the ray meets the turned box's corner";
    box.SetEnabled(false);
    // A collider outside the world has no volume to report, so callers must expect empty bounds
    // rather than the last ones.
    EXPECT_EQ(box.bounds().size(), Vector3::zero());
}

// Still scenery is not walked every step; each way its pose can change must still reach the world.
TEST(Colliders, StillPiecesFollowAMovedParentAndKeepFollowingWhenASiblingColliderLeaves) {
    PhysicsScene s;
    SceneObject& post = SceneObject::Create("post");
    SceneObject& sign = SceneObject::Create("sign", &post.transform());
    sign.transform().SetLocalPosition({0, 0, 5});
    BoxCollider& low = sign.AddComponent<BoxCollider>();
    // Two colliders share one object. The second sits 3 m up, so a ray at y = 0 or y = 3 tells
    // which of them is being met.
    BoxCollider& high = sign.AddComponent<BoxCollider>();
    high.SetCenter({0, 3, 0});
    s.Step();
    auto hits = [](float x, float y) { return Physics::Raycast(Vector3{x, y, 0}, Vector3::forward(), 20.0f); };
    ASSERT_TRUE(hits(0, 0));
    // Only the parent moves; the sign's local position is untouched, so the change has to reach
    // the collider down the hierarchy.
    post.transform().SetPosition({10, 0, 0});
    s.Step();
    EXPECT_FALSE(hits(0, 0));
    EXPECT_TRUE(hits(10, 0)) << "moved with its parent";
    // Taking one collider out must not stop the object's moves from being followed while the other
    // still depends on them.
    low.SetEnabled(false);
    post.transform().SetPosition({20, 0, 0});
    s.Step();
    EXPECT_TRUE(hits(20, 3)) << "the other collider on the object still follows it";
    EXPECT_FALSE(hits(10, 3));
}

TEST(Colliders, AMoveInTheMiddleOfAFrameShowsAfterSyncTransforms) {
    PhysicsScene s;
    BoxCollider& box = PhysicsScene::Box("box", {0, 0, 5}, {1, 1, 1});
    ASSERT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), 20.0f));
    box.transform().SetPosition({10, 0, 5});
    EXPECT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), 20.0f)) << "this frame's queries saw it here";
    // Brings the pending move to the queries without advancing the simulation, for code that must
    // move something and query it in the same frame.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vector3{}, Vector3::forward(), 20.0f));
}

TEST(Physics, AWorldAddedLateTakesInWhatIsAlreadyEnabled) {
    test::TestWorld world(0.02f);
    // No physics service exists yet, so these components are enabled with no world to join.
    world.Build("Early", [](Scene&) {
        SceneObject& ball = SceneObject::Create("ball");
        ball.transform().SetPosition({0, 10, 0});
        ball.AddComponent<SphereCollider>();
        ball.AddComponent<Rigidbody>();
        PhysicsScene::Box("wall", {0, 0, 5}, {1, 1, 1});
    });
    world.engine().AddService<PhysicsWorld>();
    EXPECT_TRUE(Physics::Raycast(Vector3{}, Vector3::forward(), 20.0f));
    // 25 steps of 0.02 s are half a second: a free fall of about 0.5 * 9.81 * 0.25 = 1.2 m, from
    // 10 to below 9. This shows that the body was taken in as well as the colliders.
    world.Step(25);
    EXPECT_LT(FindObjectByName("ball")->transform().position().y, 9.0f);
}

TEST(Physics, AnswersNothingWithoutAPhysicsWorld) {
    test::TestWorld world;
    world.Build("Bare", [](Scene&) { SceneObject::Create("box").AddComponent<BoxCollider>(); });
    RaycastHit hit;
    // The ray and the spheres are aimed at the box, so they would find it if a world were there;
    // they must return empty answers instead of failing.
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, -5}, Vector3::forward(), hit));
    EXPECT_FALSE(Physics::CheckSphere(Vector3{}, 1.0f));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3{}, 1.0f).empty());
    // Nothing is checked afterwards: getting through frames with an enabled collider and no
    // physics world is the test.
    world.Step(3);
}

}  // namespace
}  // namespace rp
