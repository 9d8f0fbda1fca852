/*
 * Tests the nav mesh that is built from scene colliders: which colliders shape it, and how its
 * tiles arrive and leave as scenes are loaded, unloaded and rebuilt. Each test adds a NavMeshWorld
 * to the engine before any scene is built, lays out ground and obstacles, waits for the build and
 * then probes single points. Tiles change some time after the request that causes it, so the
 * probes come after a wait, except where the state in between is itself under test.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneLoader.h"
#include "tests/nav/NavFixtures.h"

namespace rp::test {
namespace {

SceneObject& Box(const std::string& name, const Vector3& center, const Vector3& size) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(center);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
}

// A slab of street whose top is y = 0.
SceneObject& Street(const Vector3& from, const Vector3& to) {
    // Only x and z of the corners count, and `from` must be the smaller one or the size turns
    // negative. The centre at -0.25 with a thickness of 0.5 puts the top at 0: corners (200, 0, 0)
    // and (260, 0, 60) give a centre of (230, -0.25, 30) and a size of (60, 0.5, 60).
    return Box("Street", {(from.x + to.x) * 0.5f, -0.25f, (from.z + to.z) * 0.5f},
               {to.x - from.x, 0.5f, to.z - from.z});
}

bool Walkable(const Vector3& p) {
    NavMeshHit hit;
    // The 0.5 m reach is kept well below the distance from a blocked probe point to the nearest
    // open ground, 2 m or more in these tests, so ground beside an obstacle cannot answer for the
    // ground under it.
    return NavMesh::SamplePosition(p, hit, 0.5f);
}

// Streams districts the way the city does: additive loads and unloads at the end of frames.
class NavDistricts : public ::testing::Test {
protected:
    NavDistricts() : nav_(world_.engine().AddService<NavMeshWorld>()) {
        // Registering only names the recipe; the district is built when a test loads it. Its
        // street starts at x = 200 while the hub ends at x = 40, so the two are 160 m apart.
        world_.engine().scenes().Register("DistrictEast", [](Scene&) {
            Street({200, 0, 0}, {260, 0, 60});
            Box("Tower", {230, 15, 30}, {16, 30, 16});
        });
        world_.Build("Hub", [](Scene&) { Street({0, 0, 0}, {40, 0, 40}); });
    }
    // Frames until the scene operation is done, then until its tiles are in.
    void Settle(const std::shared_ptr<AsyncOperation>& op = nullptr) {
        // The cap of 600 frames ends the loop even if the operation never finishes, so a caller
        // that depends on it asserts isDone() afterwards. Without an operation no frame is run and
        // only the build is awaited.
        for (int i = 0; i < 600 && op && !op->isDone(); ++i) world_.Step();
        nav_.WaitForBuild();
    }

    // Must stay declared before nav_, whose initializer takes the service from this world's
    // engine.
    TestWorld world_;
    NavMeshWorld& nav_;
};

TEST_F(NavDistricts, TilesComeWithTheDistrictAndGoWithIt) {
    Settle();
    // The baseline for the end of the test, where the unload must bring the count back to exactly
    // this number.
    const int hubTiles = nav_.tileCount();
    EXPECT_GT(hubTiles, 0);
    EXPECT_TRUE(Walkable({20, 0, 20}));
    EXPECT_FALSE(nav_.HasTileAt({210, 0, 10}));

    auto load = world_.engine().scenes().LoadAsync("DistrictEast", LoadSceneMode::Additive);
    ASSERT_TRUE(load);
    Settle(load);
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(nav_.HasTileAt({210, 0, 10}));
    EXPECT_GT(nav_.tileCount(), hubTiles);
    EXPECT_TRUE(Walkable({210, 0, 10}));
    // The tower covers x 222 to 238 and z 22 to 38, so its middle is 8 m from open street.
    EXPECT_FALSE(Walkable({230, 0, 30})) << "under the tower";
    EXPECT_FALSE(Walkable({230, 30, 30})) << "on the tower's roof";

    auto unload = world_.engine().scenes().UnloadAsync("DistrictEast");
    ASSERT_TRUE(unload);
    Settle(unload);
    EXPECT_FALSE(nav_.HasTileAt({210, 0, 10}));
    EXPECT_FALSE(Walkable({210, 0, 10}));
    EXPECT_EQ(nav_.tileCount(), hubTiles);
    EXPECT_TRUE(Walkable({20, 0, 20})) << "the hub keeps its tiles";
}

// A walker kept in the hub but standing in the district goes on and off the mesh with it.
TEST_F(NavDistricts, AgentsStandingInADistrictFollowItsTiles) {
    Settle();
    SceneObject& o = SceneObject::Create("Courier");
    o.transform().SetPosition({205, 0, 10});
    NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
    // x = 205 lies inside the district's street, but that is not loaded yet and the hub ends 165 m
    // away, so there is no mesh to stand on and a destination is refused.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({250, 0, 50}));

    Settle(world_.engine().scenes().LoadAsync("DistrictEast", LoadSceneMode::Additive));
    // Settle ends by waiting for the build, not with a frame, so this gives the agent one in which
    // to take up the new tiles.
    world_.Step();
    ASSERT_TRUE(agent.isOnNavMesh());
    // The straight line from (205, 10) to (250, 50) passes x = 230 at about z = 32, inside the
    // tower, so the route has to bend around it.
    ASSERT_TRUE(agent.SetDestination({250, 0, 50}));
    world_.Advance(1.0f);
    EXPECT_GT(agent.velocity().magnitude(), 1.0f);

    Settle(world_.engine().scenes().UnloadAsync("DistrictEast"));
    world_.Step();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.velocity(), Vector3{});
    const Vector3 left = o.transform().position();
    world_.Advance(0.5f);
    EXPECT_EQ(o.transform().position(), left) << "it waits where the ground went";
}

// RebuildScene only starts the work, and Settle waits for the result. The test goes both ways: a
// crate closes the ground, and clearing it opens the ground again.
TEST_F(NavDistricts, SceneryPlacedAfterTheLoadCountsOnceTheSceneIsRebuilt) {
    Settle();
    ASSERT_TRUE(Walkable({20, 0, 20}));
    SceneObject& crate = Box("Crate", {20, 2, 20}, {4, 4, 4});
    nav_.RebuildScene(world_.engine().scenes().activeScene());
    Settle();
    EXPECT_FALSE(Walkable({20, 0, 20}));
    crate.SetActive(false);  // cleared away again
    nav_.RebuildScene(world_.engine().scenes().activeScene());
    // Nothing has been awaited since the request, so this sees the state in between: a rebuild
    // must not leave a gap where the tile was.
    EXPECT_TRUE(nav_.HasTileAt({20, 0, 20})) << "the old tile stands until its rebuild is in";
    Settle();
    EXPECT_TRUE(Walkable({20, 0, 20}));
}

// Which colliders shape the mesh: a 4 m post in the middle of a street blocks the ground under it
// only when it counts as fixed scenery.
TEST(NavSceneCollector, OnlyStaticSolidCollidersOnTheChosenLayersCount) {
    enum class Kind { Plain, Trigger, Dynamic, Kinematic, Inactive, OtherLayer, Disabled, Sphere, Walker, Character };
    struct Case {
        const char* what;
        Kind kind;
        bool blocks;
    };
    const Case cases[] = {
        {"plain box", Kind::Plain, true},
        {"trigger", Kind::Trigger, false},
        {"moving body", Kind::Dynamic, false},
        {"kinematic body", Kind::Kinematic, true},
        {"inactive object", Kind::Inactive, false},
        {"excluded layer", Kind::OtherLayer, false},
        {"disabled collider", Kind::Disabled, false},
        {"sphere", Kind::Sphere, false},
        {"a walker's own box", Kind::Walker, false},
        {"a character's capsule", Kind::Character, false},
    };
    for (const Case& c : cases) {
        // Every case gets its own world, so no post or setting carries over to the next one.
        TestWorld world;
        NavMeshSettings s;
        // All layers but 12, which the OtherLayer case gives to its post; the street stays on a
        // layer that counts.
        s.geometryLayers = ~LayerMask::Of(12);
        NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>(s);
        world.Build("Street", [&](Scene&) {
            Street({0, 0, 0}, {30, 0, 30});
            SceneObject& post = SceneObject::Create("Post");
            post.transform().SetPosition({15, 2, 15});
            Collider* collider = nullptr;
            if (c.kind == Kind::Sphere) {
                auto& sphere = post.AddComponent<SphereCollider>();
                // Radius 2 at height 2 touches the street exactly at the probed point, so the
                // ground there would be blocked if spheres counted.
                sphere.SetRadius(2.0f);
                collider = &sphere;
            } else if (c.kind == Kind::Character) {
                collider = &post.AddComponent<CharacterController>();
            } else {
                auto& box = post.AddComponent<BoxCollider>();
                box.SetSize({4, 4, 4});
                collider = &box;
            }
            // The post gets its final state inside the scene builder, before the wait for the
            // mesh. Plain, Sphere and Character need nothing more and fall to the default.
            switch (c.kind) {
                case Kind::Trigger:
                    collider->SetIsTrigger(true);
                    break;
                case Kind::Dynamic:
                    post.AddComponent<Rigidbody>();
                    break;
                case Kind::Kinematic:
                    post.AddComponent<Rigidbody>().SetIsKinematic(true);
                    break;
                case Kind::Inactive:
                    post.SetActive(false);
                    break;
                case Kind::OtherLayer:
                    post.SetLayer(12);
                    break;
                case Kind::Disabled:
                    collider->SetEnabled(false);
                    break;
                case Kind::Walker:
                    post.AddComponent<NavMeshAgent>();
                    break;
                default:
                    break;
            }
        });
        nav.WaitForBuild();
        // A control point 8 m clear of the post on both axes: it shows that a mesh exists, so a
        // blocked middle is the post's doing and not an empty build.
        EXPECT_TRUE(Walkable({5, 0, 5})) << c.what;
        EXPECT_EQ(Walkable({15, 0, 15}), !c.blocks) << c.what;
        EXPECT_FALSE(Walkable({15, 4, 15})) << c.what << ": nobody stands on top";
    }
}

TEST(NavSceneCollector, GroundMeshesWalkWhicheverWayTheyAreWound) {
    for (bool clockwise : {false, true}) {
        TestWorld world;
        NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>();
        world.Build("Field", [&](Scene&) {
            SceneObject& field = SceneObject::Create("Field");
            field.transform().SetPosition({10, 0, 10});
            std::vector<Vector3> v{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
            // Both lists cover the same two triangles with two corners swapped. For 0, 1, 2 the
            // cross product of the edges from corner 0 points down, for 0, 2, 1 it points up, and
            // the field must be walkable either way.
            std::vector<int> i = clockwise ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
            field.AddComponent<MeshCollider>().SetMesh(std::move(v), std::move(i));
        });
        nav.WaitForBuild();
        EXPECT_TRUE(Walkable({10, 0, 10})) << (clockwise ? "clockwise" : "counter-clockwise");
    }
}

}  // namespace
}  // namespace rp::test
