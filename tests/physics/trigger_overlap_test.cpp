// Triggers decide whether spheres, capsules and boxes meet them by testing each piece directly.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/TriggerOverlap.h"
#include "platform/scene/Objects.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::PhysicsScene;

btTransform At(float x, float y, float z, float yawDegrees = 0) {
    btQuaternion turn(btVector3(0, 1, 0), yawDegrees * SIMD_RADS_PER_DEG);
    return btTransform(turn, btVector3(x, y, z));
}

TEST(PiecesOverlap, SpheresMeetSpheresCapsulesAndBoxesWhereTheirSurfacesDo) {
    btSphereShape ball(0.5f);
    btSphereShape zone(1.0f);
    btCapsuleShape upright(0.3f, 2.0f);  // radius 0.3, 1 m each way of its middle along y
    btBoxShape crate(btVector3(1.0f, 0.5f, 0.25f));
    struct Case {
        const char* what;
        const btCollisionShape& other;
        btTransform at;
        bool meets;
    };
    const Case cases[] = {
        {"sphere just within reach", zone, At(1.49f, 0, 0), true},
        {"sphere just out of reach", zone, At(1.51f, 0, 0), false},
        {"capsule's side", upright, At(0.79f, 0.9f, 0), true},
        {"capsule's side, clear", upright, At(0.81f, 0.9f, 0), false},
        {"capsule's end cap", upright, At(0, 1.79f, 0), true},
        {"capsule's end cap, clear", upright, At(0, 1.81f, 0), false},
        {"box face", crate, At(0, 0, 0.74f), true},
        {"box face, clear", crate, At(0, 0, 0.76f), false},
        // Off the box's corner the reach is round: 0.3 m out along both x and y is 0.42 m away.
        {"box corner, diagonal", crate, At(1.3f, 0.8f, 0), true},
        {"box corner, clear", crate, At(1.38f, 0.88f, 0), false},
        // Turned a quarter, the box's long side runs along z.
        {"turned box's long side", crate, At(0, 0, 1.49f, 90), true},
        {"turned box's short side", crate, At(1.49f, 0, 0, 90), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ball sits at the origin; asked either way round, the answer is the same.
        const std::optional<bool> one = PiecesOverlap(ball, At(0, 0, 0), c.other, c.at);
        const std::optional<bool> other = PiecesOverlap(c.other, c.at, ball, At(0, 0, 0));
        ASSERT_TRUE(one.has_value());
        ASSERT_TRUE(other.has_value());
        EXPECT_EQ(*one, c.meets);
        EXPECT_EQ(*other, c.meets);
    }
    EXPECT_FALSE(PiecesOverlap(crate, At(0, 0, 0), crate, At(0.5f, 0, 0)).has_value()) << "box and box: Bullet's";
    EXPECT_FALSE(PiecesOverlap(upright, At(0, 0, 0), crate, At(0.5f, 0, 0)).has_value());
}

// Where each kind of piece, carried 0.1 m a step along x past a sphere trigger of 1 m at the
// origin, hears it begin and end: at the first step its surface reaches the sphere's and the
// first step it is clear again. A car's cabin high above the sphere never hears it.
TEST(PiecesOverlap, EachKindOfPieceCrossingASphereTriggerEntersAndLeavesWhereItsSurfaceDoes) {
    struct Crossing {
        const char* piece;
        std::function<SceneObject&()> build;  ///< the piece at x = -3, moving with its root
        float reach;                          ///< |x| at which the surfaces meet
    };
    auto kinematic = [](SceneObject& o) -> SceneObject& {
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        return o;
    };
    const Crossing crossings[] = {
        // A ball 0.8 m to the side: centres 1.5 m apart.
        {"ball",
         [&]() -> SceneObject& {
             SceneObject& o = SceneObject::Create("ball");
             o.transform().SetPosition({-3, 0, 0.8f});
             o.AddComponent<SphereCollider>().SetRadius(0.5f);
             return kinematic(o);
         },
         std::sqrt(1.5f * 1.5f - 0.8f * 0.8f)},
        // An upright capsule 1.25 m to the side: its axis passes 1.5 m from the centre.
        {"walker",
         [&]() -> SceneObject& {
             SceneObject& o = SceneObject::Create("walker");
             o.transform().SetPosition({-3, 0, 1.25f});
             CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.5f);
             capsule.SetHeight(2.0f);
             return kinematic(o);
         },
         std::sqrt(1.5f * 1.5f - 1.25f * 1.25f)},
        // A box 0.9 m long, head on; its cabin 2.5 m up stays clear of the sphere.
        {"hull",
         [&]() -> SceneObject& {
             SceneObject& o = SceneObject::Create("hull");
             o.transform().SetPosition({-3, 0, 0});
             o.AddComponent<BoxCollider>().SetSize({0.9f, 0.9f, 0.9f});
             SceneObject& cabin = SceneObject::Create("cabin", &o.transform());
             cabin.transform().SetLocalPosition({0, 2.5f, 0});
             cabin.AddComponent<BoxCollider>().SetSize({0.9f, 0.9f, 0.9f});
             return kinematic(o);
         },
         1.45f},
        // A trigger box carried by a body (the spawn band round the player), head on.
        {"band",
         [&]() -> SceneObject& {
             SceneObject& o = SceneObject::Create("carrier");
             o.transform().SetPosition({-3, 0, 0});
             SceneObject& band = SceneObject::Create("band", &o.transform());
             BoxCollider& box = band.AddComponent<BoxCollider>();
             box.SetSize({0.9f, 0.9f, 0.9f});
             box.SetIsTrigger(true);
             return kinematic(o);
         },
         1.45f},
    };
    for (const Crossing& c : crossings) {
        SCOPED_TRACE(c.piece);
        std::vector<std::string> journal;
        PhysicsScene s;
        SceneObject& zone = SceneObject::Create("zone");
        SphereCollider& sphere = zone.AddComponent<SphereCollider>();
        sphere.SetRadius(1.0f);
        sphere.SetIsTrigger(true);
        zone.AddComponent<test::ContactRecorder>(journal);
        SceneObject& mover = c.build();
        std::optional<float> entered;
        std::optional<float> left;
        for (int step = 1; step <= 60; ++step) {
            const float x = -3.0f + 0.1f * static_cast<float>(step);
            mover.transform().SetPosition({x, 0, mover.transform().position().z});
            const std::size_t before = journal.size();
            s.Step();
            for (std::size_t i = before; i < journal.size(); ++i) {
                if (journal[i] == std::string("zone.enter:") + c.piece && !entered) entered = x;
                if (journal[i] == std::string("zone.exit:") + c.piece && !left) left = x;
                EXPECT_EQ(journal[i].find("cabin"), std::string::npos) << journal[i];
            }
        }
        ASSERT_TRUE(entered.has_value());
        ASSERT_TRUE(left.has_value());
        EXPECT_GE(*entered, -c.reach);
        EXPECT_LT(*entered, -c.reach + 0.1f);
        EXPECT_GT(*left, c.reach);
        EXPECT_LE(*left, c.reach + 0.1f);
    }
}

}  // namespace
}  // namespace rp
