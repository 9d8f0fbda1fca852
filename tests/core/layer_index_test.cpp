/*
 * Checks the layer table that LayerIndex::SetUp installs, first as data and then by its effects in
 * a stepped physics world. The first test asks Physics about layer pairs directly. The other three
 * put bodies and volumes on those layers, step the scene and read a journal of strings written by
 * ContactRecorder components. SetUp runs right after the PhysicsScene is built and before objects
 * are added, so contacts form under the table being tested.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/LayerIndex.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::ContactRecorder;
using test::PhysicsScene;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::EndsWith;

TEST(LayerIndex, TheTableGivesThePhysicsWorldTheLayerPairsTheGameReliesOn) {
    PhysicsScene s;
    LayerIndex::SetUp();
    // One row per layer pair: meet tells whether the two must collide, and why is printed only
    // when the row fails. Each pair is asked in the order written, so the reverse order is not
    // checked here.
    struct Pair {
        int a;
        int b;
        bool meet;
        const char* why;
    };
    const Pair pairs[] = {
        {LayerIndex::StreamingVolumeLayer, LayerIndex::CharacterLayer, true, "the player streams districts in"},
        {LayerIndex::StreamingVolumeLayer, LayerIndex::VehicleHitLayer, true, "so does the car he drives"},
        {LayerIndex::StreamingVolumeLayer, 0, false, "pedestrians and props do not"},
        {LayerIndex::StreamingVolumeLayer, LayerIndex::GroundLayer, false, "nor does the city itself"},
        {LayerIndex::StreamingVolumeLayer, LayerIndex::StreamingVolumeLayer, false, "nor do the volumes"},
        {LayerIndex::AIDetection, LayerIndex::WaypointLayer, true, "the spawn trigger finds waypoints"},
        {LayerIndex::AIDetection, 0, false, "but not the pedestrians walking through it"},
        {LayerIndex::WaypointLayer, LayerIndex::VehicleHitLayer, false, "cars cross the crossings' waypoints"},
        {LayerIndex::CharacterLayer, LayerIndex::GroundLayer, true, "the player stands on the ground"},
        {LayerIndex::VehicleHitLayer, 0, true, "cars run pedestrians over"},
        {LayerIndex::TrafficNodeLayer, LayerIndex::VehicleHitLayer, false, "cars find their nodes by queries"},
        {LayerIndex::TrafficNodeLayer, 0, false, "pedestrians crossing the road never touch one"},
        {LayerIndex::JunctionLayer, LayerIndex::VehicleHitLayer, false, "junctions are looked up, not met"},
        {LayerIndex::JunctionLayer, LayerIndex::CharacterLayer, false, "the player walks through them unheard"},
    };
    for (const Pair& p : pairs) {
        // The query reports ignored pairs, the opposite of meet, hence the negation: for
        // StreamingVolumeLayer and 0 it must return true, which turns into false and equals the
        // row's meet.
        EXPECT_EQ(!Physics::GetIgnoreLayerCollision(p.a, p.b), p.meet) << p.a << "/" << p.b << ": " << p.why;
    }
    // The names must resolve to the same indices as the constants; otherwise a mask built from a
    // name would select a different layer from the one the objects were put on.
    EXPECT_EQ(LayerMask::NameToLayer("StreamingVolume"), LayerIndex::StreamingVolumeLayer);
    EXPECT_EQ(LayerMask::NameToLayer("Waypoint"), LayerIndex::WaypointLayer);
}

// One district volume with the player, a car, a pedestrian and a crate inside it.
TEST(LayerIndex, AStreamingVolumeHearsThePlayerAndACarButNotTheCrowd) {
    // Declared before the scene so that it is destroyed after it, since the recorders in the scene
    // write into this vector.
    std::vector<std::string> journal;
    PhysicsScene s;
    LayerIndex::SetUp();
    PhysicsScene::Box("ground", {0, -0.5f, 0}, {40, 1, 40}, LayerIndex::GroundLayer);
    // All four bodies start inside this volume: the player at x -5, the car at x 5, the pedestrian
    // at z 5 and the crate at z -5. Position therefore cannot explain a missing entry, only the
    // layers can.
    PhysicsScene::Trigger("district", {0, 5, 0}, {30, 10, 30}, LayerIndex::StreamingVolumeLayer)
        .gameObject()
        .AddComponent<ContactRecorder>(journal);
    SceneObject& player = SceneObject::Create("player");
    player.SetLayer(LayerIndex::CharacterLayer);
    player.transform().SetPosition({-5, 0.05f, 0});
    player.AddComponent<CharacterController>().SetCenter({0, 1, 0});
    Rigidbody& car = PhysicsScene::Ball("car", {5, 1, 0}, LayerIndex::VehicleHitLayer);
    // Kinematic, so the car neither falls nor gets pushed out of the volume during the five steps.
    car.SetIsKinematic(true);
    SceneObject& pedestrian = SceneObject::Create("pedestrian");
    pedestrian.transform().SetPosition({0, 0, 5});
    pedestrian.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
    pedestrian.AddComponent<Rigidbody>().SetIsKinematic(true);
    // No layer is given for the crate, nor set on the pedestrian above; these are the two bodies
    // the journal must not mention.
    PhysicsScene::Ball("crate", {0, 0.5f, -5});
    s.Step(5);
    // Each passes on an empty journal, so the two Contains checks are what prove that contacts
    // were recorded at all.
    EXPECT_THAT(journal, Contains("district.enter:player"));
    EXPECT_THAT(journal, Contains("district.enter:car"));
    EXPECT_THAT(journal, Each(AnyOf(EndsWith(":player"), EndsWith(":car")))) << "the crowd never pairs with it";
}

// The spawn trigger rides the player; the waypoints it must find lie still in the street.
TEST(LayerIndex, TheAISpawnTriggerStillMeetsPedestrianWaypoints) {
    std::vector<std::string> journal;
    PhysicsScene s;
    LayerIndex::SetUp();
    SceneObject& player = SceneObject::Create("player");
    player.SetLayer(LayerIndex::CharacterLayer);
    player.AddComponent<CharacterController>().SetCenter({0, 1, 0});
    // A child of the player with a layer of its own: it moves with the player, but its contacts
    // are filtered as AIDetection and not as CharacterLayer.
    SceneObject& spawner = SceneObject::Create("spawner", &player.transform());
    spawner.SetLayer(LayerIndex::AIDetection);
    auto& zone = spawner.AddComponent<BoxCollider>();
    // The zone reaches 10 to each side and 2 up and down, so the waypoint at x 6, y 1, z 6 lies
    // well within it.
    zone.SetSize({20, 4, 20});
    zone.SetIsTrigger(true);
    spawner.AddComponent<ContactRecorder>(journal);
    PhysicsScene::Box("waypoint", {6, 1, 6}, {0.5f, 0.5f, 0.5f}, LayerIndex::WaypointLayer);
    s.Step();
    // ElementsAre wants exactly one entry, so the player's own capsule, which stands inside the
    // zone, must not be reported either.
    EXPECT_THAT(journal, ElementsAre("spawner.enter:waypoint"));
}

// A car parked on a traffic node and a junction volume: neither hears the other, and the queries
// the placer and the signals look them up by still find both.
TEST(LayerIndex, TrafficMarkersAreFoundByQueriesWithoutMeetingTheCarsOnThem) {
    std::vector<std::string> journal;
    PhysicsScene s;
    LayerIndex::SetUp();
    SceneObject& node = SceneObject::Create("node");
    node.SetLayer(LayerIndex::TrafficNodeLayer);
    auto& sphere = node.AddComponent<SphereCollider>();
    sphere.SetRadius(1.0f);
    sphere.SetIsTrigger(true);
    node.AddComponent<ContactRecorder>(journal);
    PhysicsScene::Trigger("junction", {0, 1, 0}, {8, 2, 8}, LayerIndex::JunctionLayer)
        .gameObject()
        .AddComponent<ContactRecorder>(journal);
    // At y 0.5 the car sits inside both the node's sphere of radius 1 and the junction box, so an
    // empty journal can only be the work of the layer table.
    Rigidbody& car = PhysicsScene::Ball("car", {0, 0.5f, 0}, LayerIndex::VehicleHitLayer);
    car.SetIsKinematic(true);
    // The three recorders share one journal, so a single IsEmpty covers both directions: the
    // markers hear nothing of the car and the car nothing of them.
    car.gameObject().AddComponent<ContactRecorder>(journal);
    s.Step(3);
    EXPECT_THAT(journal, ::testing::IsEmpty());
    // Both markers are triggers, so the query asks for triggers explicitly. The mask holds one
    // layer, which keeps the car and the junction out of the result although they lie within the
    // radius.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 5.0f, LayerMask::Of(LayerIndex::TrafficNodeLayer),
                                       QueryTriggerInteraction::Collide),
                ElementsAre(&sphere));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5.0f, LayerMask::Of(LayerIndex::JunctionLayer),
                                     QueryTriggerInteraction::Collide)
                  .size(),
              1u);
}

}  // namespace
}  // namespace rp
