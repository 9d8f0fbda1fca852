/*
 * Lets a fist collider overlap a standing body in a real physics world and checks who gets hurt,
 * how often, and what is shown and traced. The fist starts closed; Attack opens it, physics steps
 * then report the overlap, and StopAttack closes it again. Hits therefore need at least one world
 * step after Attack before anything can be checked.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/PoolManager.h"
#include "platform/app/Trace.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "player/HitDetectSystem.h"
#include "tests/app/TraceLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr int kWielderLayer = 8;

/// A fighter on layer 8 whose fist, hung under his capsule, already reaches into the body of
/// whoever stands in front of him. One physics step a frame.
struct Brawl {
    test::TestWorld world{0.02f};
    HitDetectSystem* fist = nullptr;

    Brawl() {
        world.engine().AddService<PhysicsWorld>();
        SceneObject& fighter = SceneObject::Create("Fighter");
        fighter.SetLayer(kWielderLayer);
        fighter.AddComponent<CharacterController>();
        fighter.AddComponent<Health>();
        SceneObject& hand = SceneObject::Create("Fist", &fighter.transform());
        // The fist is centred 0.55 m ahead at a height of 1 m, so with its radius of 0.1 it spans
        // 0.45 to 0.65. An enemy at 0.7 with a radius of 0.3 begins at 0.4, which puts the fist
        // inside him from the start without any movement.
        hand.transform().SetLocalPosition({0.0f, 1.0f, 0.55f});
        hand.AddComponent<SphereCollider>().SetRadius(0.1f);
        // Added after the sphere, because the component takes hold of the collider on its own
        // object as soon as it is added; the closed fist is checked before any frame has run.
        fist = &hand.AddComponent<HitDetectSystem>();
        fist->ignoreLayerIndex = kWielderLayer;
        fist->damageAmount = 10;
    }

    /// A standing body 0.7 m in front whose capsule sits on `colliderObject` (the body itself
    /// or a child of it).
    static CapsuleCollider& BodyShape(SceneObject& colliderObject) {
        CapsuleCollider& capsule = colliderObject.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        return capsule;
    }
    static Health& Enemy(int layer = 0) {
        SceneObject& enemy = SceneObject::Create("Enemy");
        enemy.SetLayer(layer);
        enemy.transform().SetPosition({0.0f, 0.0f, 0.7f});
        BodyShape(enemy);
        return enemy.AddComponent<Health>();
    }
};

TEST(HitDetectSystem, AClosedFistIsATriggerThatHurtsNothing) {
    Brawl b;
    Health& enemy = Brawl::Enemy();
    ASSERT_TRUE(b.fist->col);
    EXPECT_TRUE(b.fist->col->isTrigger());
    EXPECT_FALSE(b.fist->col->enabled());
    b.world.Step(10);
    EXPECT_EQ(enemy.stats.health, 100);
}

// The layer filter wins even over a body that has Health. The last case shows that Health is
// looked up on the collider's own object and not on its parents, so a limb collider passes no
// damage up.
TEST(HitDetectSystem, AnOpenFistHurtsOnlyADamageableBodyOffItsWieldersLayer) {
    struct Case {
        const char* name;
        int layer;
        bool healthOnTheColliderObject;
        int expectedHealth;
    };
    const Case cases[] = {
        {"an enemy on the default layer", 0, true, 90},
        {"a body on the wielder's own layer", kWielderLayer, true, 100},
        {"a collider whose health sits on its parent", 0, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Brawl b;
        SceneObject& enemy = SceneObject::Create("Enemy");
        enemy.SetLayer(c.layer);
        enemy.transform().SetPosition({0.0f, 0.0f, 0.7f});
        Health& health = enemy.AddComponent<Health>();
        if (c.healthOnTheColliderObject) {
            Brawl::BodyShape(enemy);
        } else {
            SceneObject& limb = SceneObject::Create("Torso", &enemy.transform());
            limb.SetLayer(c.layer);
            Brawl::BodyShape(limb);
        }
        b.fist->Attack();
        b.world.Step(5);
        EXPECT_EQ(health.stats.health, c.expectedHealth);
    }
}

TEST(HitDetectSystem, ABodyStayingInsideIsHitOncePerOpeningOfTheFist) {
    Brawl b;
    Health& enemy = Brawl::Enemy();
    b.fist->Attack();
    b.world.Step(25);
    EXPECT_EQ(enemy.stats.health, 90) << "half a second inside is still one hit";
    // The recorded enemy is the fist's own object, not the fighter who wields it.
    EXPECT_EQ(enemy.enemy.get(), &b.fist->gameObject());

    b.fist->StopAttack();
    // This frame lets physics run with the fist closed, so that opening it again counts as a new
    // contact with a body that never moved away.
    b.world.Step();
    b.fist->Attack();
    b.world.Step(25);
    EXPECT_EQ(enemy.stats.health, 80) << "the next opening lands again";
}

TEST(HitDetectSystem, BloodShowsAtTheHitPointWhenThereIsAPoolAndDamageLandsEitherWay) {
    for (bool pooled : {false, true}) {
        SCOPED_TRACE(pooled ? "with a pool" : "without a pool");
        Brawl b;
        PoolManager* pool = nullptr;
        if (pooled) {
            pool = &SceneObject::Create("Pools").AddComponent<PoolManager>();
            pool->hitEffectsCount = 1;
            // Effects start inactive, so finding one active later shows that the hit switched it
            // on.
            pool->bloodHitEffectTemplate = Prefab{"Blood", [](SceneObject& o) { o.SetActive(false); }};
        }
        Health& enemy = Brawl::Enemy();
        SceneObject& chest = SceneObject::Create("Chest", &enemy.transform());
        // The chest is at a height of 1.3 and the fist at 1.0, so the distance check below can
        // tell the victim's hit point from the place where the fist touched.
        chest.transform().SetLocalPosition({0.0f, 1.3f, 0.0f});
        enemy.hitPoint = &chest;
        b.world.Step();  // the pool fills before its first frame

        b.fist->Attack();
        b.world.Step(3);
        EXPECT_EQ(enemy.stats.health, 90);
        if (pool) {
            ASSERT_EQ(pool->bloodHitEffectList.size(), 1u);
            SceneObject& blood = *pool->bloodHitEffectList[0];
            EXPECT_TRUE(blood.activeSelf());
            EXPECT_NEAR(Vector3::Distance(blood.transform().position(), chest.transform().position()), 0.0f, 1e-4f);
        }
    }
}

TEST(HitDetectSystem, EachLandedBlowIsTracedWithItsFighterVictimDamageAndLimb) {
    Brawl b;
    test::TempDir dir;
    const auto path = dir.path() / "run.jsonl";
    std::string error;
    TraceWriter* trace = TraceWriter::Open(b.world.engine(), path.string(), error);
    ASSERT_NE(trace, nullptr) << error;
    Brawl::Enemy();
    // The volume differs from the object's name on purpose: the trace must take the limb from this
    // field, so an object called Fist is logged as a foot.
    b.fist->volume = HitVolume::Foot;
    b.fist->damageAmount = 25;
    b.fist->Attack();
    b.world.Step(3);
    ASSERT_TRUE(trace->Close());

    const auto hits = test::TraceLinesOf(path, "melee_hit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["attacker"], "Fighter");
    EXPECT_EQ(hits[0]["target"], "Enemy");
    EXPECT_EQ(hits[0]["damage"], 25);
    EXPECT_EQ(hits[0]["volume"], "foot");
    const auto damage = test::TraceLinesOf(path, "damage");
    ASSERT_EQ(damage.size(), 1u);
    // The two records name different sources for one blow: melee_hit gives the fighter, while
    // damage gives the limb object that was passed on as the attacker.
    EXPECT_EQ(damage[0]["source"], "Fist");
}

}  // namespace
}  // namespace rp
