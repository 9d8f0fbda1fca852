#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BulletScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/VehicleRaycaster.h"
#include "platform/scene/Objects.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::PhysicsScene;

constexpr int kHiddenLayer = 3;

// What sits under a car in town: road tiles meeting edge to edge, a patch laid over one of them
// (a ray down onto it meets two surfaces at the same distance, and the first found wins), a kerb, a pedestrian, a ball
// at rest, a trigger and a box on a layer the wheels skip.
struct Street {
    PhysicsScene scene;
    QueryFilter filter;

    Street() {
        for (int x = -1; x <= 0; ++x) {
            for (int z = -1; z <= 0; ++z) {
                PhysicsScene::Box("tile", {x * 4.0f + 2.0f, -0.5f, z * 4.0f + 2.0f}, {4, 1, 4}, 9);
            }
        }
        PhysicsScene::Box("patch", {2.0f, -0.5f, 2.0f}, {4, 1, 4}, 9);
        PhysicsScene::Box("kerb", {1.5f, 0.1f, 0}, {0.3f, 0.2f, 6}, 9);
        PhysicsScene::Box("post", {2.6f, 0.5f, -2.6f}, {0.4f, 3.0f, 0.4f}, 9);
        PhysicsScene::Box("hidden", {-1.5f, 0.2f, 1.0f}, {1, 0.4f, 1}, kHiddenLayer);
        PhysicsScene::Trigger("zone", {0, 0.5f, -1.5f}, {2, 1, 2});
        SceneObject& walker = SceneObject::Create("walker");
        walker.transform().SetPosition({-0.8f, 0, -0.8f});
        walker.AddComponent<CapsuleCollider>();
        walker.AddComponent<Rigidbody>().SetIsKinematic(true);
        PhysicsScene::Ball("ball", {0.6f, 0.5f, 0.9f});
        // Long enough for the broadphase to have moved the still pieces to its fixed set.
        scene.Step(30);
        filter.mask = ~(1u << kHiddenLayer);
        filter.hitTriggers = false;
    }
    btDynamicsWorld& world() { return scene.physics().scene().world(); }
    const std::uint64_t& departures() { return scene.physics().scene().departures(); }
};

struct Cast {
    void* object = nullptr;
    btScalar fraction = -1;
    btVector3 normal{0, 0, 0};
};

Cast CastWith(VehicleRaycaster& raycaster, const btVector3& from, const btVector3& to) {
    btVehicleRaycaster::btVehicleRaycasterResult result;
    Cast cast;
    cast.object = raycaster.castRay(from, to, result);
    if (cast.object) {
        cast.fraction = result.m_distFraction;
        cast.normal = result.m_hitNormalInWorld;
    }
    return cast;
}

// The gathered rays meet boxes on their faces rather than by Bullet's iterative search; both find
// the same object every time, ties included.
TEST(VehicleRaycaster, GatheredRaysHitWhatAWalkOfTheWholeTreeHits) {
    Street street;
    VehicleRaycaster walking(street.world(), street.filter, street.departures());
    VehicleRaycaster gathering(street.world(), street.filter, street.departures());
    gathering.Gather({-3.5f, -1.0f, -3.5f}, {3.5f, 2.0f, 3.5f});
    // Straight down, where Bullet's search lands on the face too; the grid lands on the tiles' seams.
    const btVector3 leans[] = {{0, 0, 0}};
    int hits = 0;
    int objects = 0;
    std::vector<void*> seen;
    for (const btVector3& lean : leans) {
        for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
            for (float z = -3.0f; z <= 3.0f; z += 0.25f) {
                const btVector3 from(x, 1.5f, z);
                const btVector3 to = from + btVector3(0, -2.2f, 0) + lean;
                Cast expected = CastWith(walking, from, to);
                Cast got = CastWith(gathering, from, to);
                ASSERT_EQ(got.object, expected.object) << "ray down at " << x << ", " << z;
                // Bullet's search may stop a few millimetres short of a box's face.
                EXPECT_NEAR(got.fraction, expected.fraction, 5e-3f);
                if (!expected.object) continue;
                ++hits;
                if (std::find(seen.begin(), seen.end(), expected.object) == seen.end()) seen.push_back(expected.object);
            }
        }
    }
    objects = static_cast<int>(seen.size());
    EXPECT_GT(hits, 0);
    EXPECT_GE(objects, 7) << "the rays met most of the street, not just its road";
}

// On a ramp turned on two axes Bullet's iterative search stops millimetres short of the face, its
// normal degrees off; a wheel's ray meets the face itself.
TEST(VehicleRaycaster, AGatheredRayMeetsATurnedRampOnItsFace) {
    PhysicsScene scene;
    BoxCollider& ramp = PhysicsScene::Box("ramp", {0, 0, 0}, {3, 0.4f, 2.4f}, 9);
    const Quaternion turn = Quaternion::Euler(12, 25, 0);
    ramp.transform().SetRotation(turn);
    scene.Step(3);
    QueryFilter filter;
    filter.hitTriggers = false;
    VehicleRaycaster raycaster(scene.physics().scene().world(), filter, scene.physics().scene().departures());
    raycaster.Gather({-2, -2, -2}, {2, 2, 2});
    const Vector3 up = turn * Vector3::up();
    const btVector3 faceNormal(up.x, up.y, up.z);
    const btScalar faceOffset = 0.2f;  // the top face's distance from the centre, along its normal
    for (float x = -0.8f; x <= 0.8f; x += 0.2f) {
        for (float z = -0.6f; z <= 0.6f; z += 0.2f) {
            const btVector3 from(x, 1.5f, z);
            const btVector3 to(x + 0.1f, -1.5f, z - 0.05f);
            Cast got = CastWith(raycaster, from, to);
            ASSERT_NE(got.object, nullptr) << x << ", " << z;
            const btVector3 point = from.lerp(to, got.fraction);
            EXPECT_NEAR(point.dot(faceNormal), faceOffset, 1e-5f) << x << ", " << z;
            EXPECT_NEAR(got.normal.dot(faceNormal), 1.0f, 1e-6f);
        }
    }
}

TEST(VehicleRaycaster, ARayOutsideTheGatheredBoxAndOneAfterTheReleaseStillFindTheGround) {
    Street street;
    VehicleRaycaster raycaster(street.world(), street.filter, street.departures());
    // A box over an empty corner of the street: only the tile there lies inside it.
    raycaster.Gather({2.5f, -1.0f, 2.5f}, {3.5f, 2.0f, 3.5f});
    const btVector3 from(-2.5f, 1.5f, -2.5f);
    const btVector3 to(-2.5f, -0.7f, -2.5f);
    Cast outside = CastWith(raycaster, from, to);
    ASSERT_NE(outside.object, nullptr);
    EXPECT_NEAR(outside.fraction, 1.5f / 2.2f, 1e-4f);
    raycaster.Release();
    Cast released = CastWith(raycaster, from, to);
    EXPECT_EQ(released.object, outside.object);
    EXPECT_EQ(released.fraction, outside.fraction);
}

// A car stands still over the street, gathering once a step, while a crate is set down beside its
// wheels and comes to rest in the broadphase's fixed set, and then the crate and the patch are
// taken away: its rays meet the surfaces a walk of the whole tree meets at each stage. Of the
// patch and the tile under it, both met at the same distance, either may answer.
TEST(VehicleRaycaster, ARaySeesWhatCameToRestUnderTheWheelsAndNothingThatLeftTheWorld) {
    Street street;
    VehicleRaycaster walking(street.world(), street.filter, street.departures());
    VehicleRaycaster standing(street.world(), street.filter, street.departures());
    const btVector3 min(0.5f, -1.0f, 0.5f);
    const btVector3 max(2.5f, 2.0f, 2.5f);
    auto step = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            street.scene.Step();
            standing.Gather(min, max);
            standing.Release();
        }
    };
    auto expectSame = [&](const char* stage) {
        standing.Gather(min, max);
        for (float x = 0.75f; x <= 2.25f; x += 0.25f) {
            for (float z = 0.75f; z <= 2.25f; z += 0.25f) {
                const btVector3 from(x, 1.5f, z);
                const btVector3 to(x, -0.7f, z);
                const Cast expected = CastWith(walking, from, to);
                const Cast got = CastWith(standing, from, to);
                ASSERT_EQ(got.object != nullptr, expected.object != nullptr) << stage << ": " << x << ", " << z;
                EXPECT_NEAR(got.fraction, expected.fraction, 5e-3f) << stage << ": " << x << ", " << z;
                EXPECT_NEAR(got.normal.dot(expected.normal), 1.0f, 1e-4f) << stage << ": " << x << ", " << z;
            }
        }
        standing.Release();
    };
    step(1);
    expectSame("the street");
    BoxCollider& crate = PhysicsScene::Box("crate", {1.5f, 0.3f, 1.8f}, {0.6f, 0.6f, 0.6f}, 9);
    step(30);
    expectSame("a crate at rest");
    EXPECT_NEAR(CastWith(standing, {1.5f, 1.5f, 1.8f}, {1.5f, -0.7f, 1.8f}).fraction, 0.9f / 2.2f, 5e-3f)
        << "the ray stops on the crate's top";
    const std::uint64_t before = street.departures();
    Destroy(crate.gameObject());
    Destroy(*FindObjectByName("patch"));
    step(2);
    EXPECT_GT(street.departures(), before);
    expectSame("the crate and the patch gone");
    standing.Gather(min, max);
    EXPECT_NEAR(CastWith(standing, {1.5f, 1.5f, 1.8f}, {1.5f, -0.7f, 1.8f}).fraction, 1.3f / 2.2f, 5e-3f)
        << "the ray goes down to the kerb the crate stood on";
    standing.Release();
}

}  // namespace
}  // namespace rp
