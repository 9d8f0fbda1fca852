/*
 * Fires an AI weapon at simple box bodies and checks who loses hit points and where blood appears.
 * The fixture builds the world, the effect pool and a shooter whose muzzle is a child object; Body
 * adds things to hit, and Fire steps the physics before it shoots. Given a target, the shot goes
 * to whatever the hit mask finds first on the way to it. Given none, the ray hit passed in
 * decides.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PoolManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "tests/support/TestWorld.h"
#include "weapons/AIWeapon.h"
#include "weapons/GunInfo.h"

namespace rp {
namespace {

constexpr int kCharacters = 8;
constexpr int kScenery = 0;
constexpr int kGlass = 3;  // a layer the AI's line of fire passes through

class AIWeaponTest : public ::testing::Test {
protected:
    AIWeaponTest() {
        // Pooled effects are built inactive, so Bleeding() counts only those that a shot has
        // switched on.
        pools.bloodHitEffectTemplate = {"Blood", [](SceneObject& root) { root.SetActive(false); }};
        SceneObject& shooter = SceneObject::Create("Gangster");
        weapon = &shooter.AddComponent<AIWeapon>();
        weapon->gunInfo = std::make_shared<GunInfo>();
        // The tests expect bodies to start with 100 hit points, so one hit leaves 70.
        weapon->gunInfo->data.specs.damage = 30;
        // The glass layer is left out of the mask, which is what lets a shot pass the shop window.
        weapon->hitMask = LayerMask::Of(kCharacters) | LayerMask::Of(kScenery);
        SceneObject& muzzle = SceneObject::Create("Muzzle", &shooter.transform());
        // Bodies span 0 to 1.8 in height, so a muzzle at 1.4 looks level into their upper part.
        muzzle.transform().SetLocalPosition({0.0f, 1.4f, 0.5f});
        weapon->bulletSpawnPoint = &muzzle;
    }

    // A standing body: a box on `layer`, with hit points unless `health` is false.
    static SceneObject& Body(const std::string& name, float z, int layer = kCharacters, bool health = true,
                             float x = 0.0f) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition({x, 0.9f, z});
        o.SetLayer(layer);
        // The box is 0.4 deep, so its near face is 0.2 in front of its centre: a body at z = 10 is
        // met at 9.8.
        o.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.4f});
        if (health) o.AddComponent<Health>();
        return o;
    }
    static int HitPoints(SceneObject& o) { return o.GetComponent<Health>()->stats.health; }
    int Bleeding() const {
        int shown = 0;
        // Empty slots in the pool's list are passed over, and each active effect adds one.
        for (const auto& e : pools.bloodHitEffectList) shown += e && e->activeSelf();
        return shown;
    }
    void Fire(Transform* target, const RaycastHit& hit = {}) {
        world.Step();  // the bodies are in the physics world
        // Reset before each shot, so that a test can fire several times in a row from the same
        // state.
        weapon->tempFirerate = 0.0f;
        weapon->Shoot(hit, target);
    }

    test::TestWorld world;
    // Members are initialised in the order they are declared, and this one uses world, so world
    // has to stay above it. The constructor body, which fills in pools, runs after them all.
    PhysicsWorld& physics = world.engine().AddService<PhysicsWorld>();
    PoolManager& pools = SceneObject::Create("PoolManager").AddComponent<PoolManager>();
    AIWeapon* weapon = nullptr;
};

TEST_F(AIWeaponTest, AClearLineHitsTheTargetAndBleedsWhereTheLineMetIt) {
    SceneObject& player = Body("Player", 10.0f);
    Fire(&player.transform());
    EXPECT_EQ(HitPoints(player), 70);
    ASSERT_EQ(Bleeding(), 1);
    for (const auto& e : pools.bloodHitEffectList) {
        if (e->activeSelf()) {
            EXPECT_NEAR(e->transform().position().z, 9.8f, 0.05f) << "the body's near face";
        }
    }
}

TEST_F(AIWeaponTest, WhateverStandsInTheLineTakesTheShotInsteadOfTheTarget) {
    struct Case {
        const char* blocker;
        int layer;
        bool health;
        int blockerHitPoints;  // after the shot; 0 for a blocker without them
        int targetHitPoints;
    };
    const Case cases[] = {
        {"a bystander", kCharacters, true, 70, 100},
        {"a wall", kScenery, false, 0, 100},
        {"a shop window off the mask", kGlass, true, 100, 70},
    };
    float lane = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocker);
        // Bodies from earlier cases stay in the world. Lanes 10 apart keep these 0.6 wide boxes
        // out of each other's line of fire.
        lane += 10.0f;  // each case in a lane of its own
        weapon->transform().SetPosition({lane, 0.0f, 0.0f});
        SceneObject& target = Body("Player", 10.0f, kCharacters, true, lane);
        SceneObject& blocker = Body(c.blocker, 5.0f, c.layer, c.health, lane);
        // Effects from earlier cases may still be showing, so only the increase is compared.
        const int bleedingBefore = Bleeding();
        Fire(&target.transform());
        EXPECT_EQ(HitPoints(target), c.targetHitPoints);
        // HitPoints dereferences the Health component, which the wall does not have.
        if (c.health) {
            EXPECT_EQ(HitPoints(blocker), c.blockerHitPoints);
        }
        EXPECT_EQ(Bleeding() - bleedingBefore, c.health ? 1 : 0) << "blood only where hit points were hit";
    }
}

TEST_F(AIWeaponTest, ABodyPartWithoutHitPointsPassesTheShotToItsBody) {
    SceneObject& body = SceneObject::Create("Bystander");
    Health& health = body.AddComponent<Health>();
    SceneObject& arm = Body("Arm", 5.0f, kCharacters, false);
    // The parent stands unrotated at the origin, so the arm's position reads the same in its frame
    // as in the world and the arm stays in the line of fire.
    arm.transform().SetParent(&body.transform());
    SceneObject& target = Body("Player", 10.0f);
    Fire(&target.transform());
    EXPECT_EQ(health.stats.health, 70);
    EXPECT_EQ(HitPoints(target), 100);
}

TEST_F(AIWeaponTest, WithoutATargetTheRayDecidesAndADeadBodyChangesNothing) {
    SceneObject& corpse = Body("Corpse", 5.0f);
    Health& dead = *corpse.GetComponent<Health>();
    dead.stats.health = 0;
    dead.stats.isDead = true;
    SceneObject& alive = Body("Bystander", 5.0f, kCharacters, true, 3.0f);
    SceneObject& wall = Body("Wall", 5.0f, kScenery, false, -3.0f);
    // Makes the ray's result by hand, so where these bodies stand does not decide what is hit.
    auto on = [](SceneObject& o) {
        RaycastHit hit;
        hit.collider = o.GetComponent<Collider>();
        hit.point = o.transform().position();
        return hit;
    };

    Fire(nullptr, on(corpse));
    EXPECT_EQ(dead.stats.health, 0);
    EXPECT_EQ(dead.enemy.get(), nullptr) << "not even the shooter is noted";
    EXPECT_EQ(Bleeding(), 0);

    Fire(nullptr, on(alive));
    // From here the Bleeding() counts are running totals: 1 after this body, 2 after the wall, and
    // still 2 after the empty ray.
    EXPECT_EQ(HitPoints(alive), 70);
    EXPECT_EQ(Bleeding(), 1);

    Fire(nullptr, on(wall));
    EXPECT_EQ(Bleeding(), 2) << "a surface without hit points still shows the hit";

    Fire(nullptr, RaycastHit{});
    EXPECT_EQ(Bleeding(), 2) << "a ray that hit nothing shows nothing";
}

}  // namespace
}  // namespace rp
