#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ai/HumanAI.h"
#include "content/prefabs/GunModels.h"
#include "core/EventManager.h"
#include "core/PoolManager.h"
#include "core/PreferenceKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "player/ThirdPersonShooterController.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunInfo.h"
#include "weapons/PlayerWeapon.h"

namespace rp {
namespace {

using Targets = std::vector<Ref<HumanAI>>;

// An effect template: an empty object, inactive while it waits in the pool.
Prefab Effect(const char* name) {
    return {name, [](SceneObject& root) { root.SetActive(false); }};
}

// The active entries of a pool.
std::vector<SceneObject*> Shown(const std::vector<Ref<SceneObject>>& pool) {
    std::vector<SceneObject*> shown;
    for (const auto& e : pool) {
        if (e && e->activeSelf()) shown.push_back(e.get());
    }
    return shown;
}

class PlayerWeaponTest : public ::testing::Test {
protected:
    PlayerWeaponTest() {
        gun->data.specs.damage = 25;
        gun->data.specs.fireRate = 0.1f;
        gun->fireSFX = audio.clips().Get(ClipLibrary::kPistolShot);
    }

    void AddPools() {
        pools = &SceneObject::Create("PoolManager").AddComponent<PoolManager>();
        pools->bloodHitEffectTemplate = Effect("Blood");
        pools->genericHitEffectTemplate = Effect("Impact");
        world.Step();  // the pools fill before their first frame
    }
    // A human with hit points, a collider and a chest that the aim locks on to.
    HumanAI& Human(const char* name, const Vector3& at) {
        SceneObject& body = SceneObject::Create(name);
        body.transform().SetPosition(at);
        body.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.4f});
        SceneObject& chest = SceneObject::Create("Chest", &body.transform());
        chest.transform().SetLocalPosition({0.0f, 1.4f, 0.0f});
        Health& health = body.AddComponent<Health>();
        health.hitPoint = &chest;
        return body.AddComponent<HumanAI>();
    }
    PlayerWeapon& Arm() {
        SceneObject& hand = SceneObject::Create("RightHand");
        PlayerWeapon& weapon = PlayerWeapon::Attach(gun, hand.transform());
        weapon.gameObject().SetActive(true);
        return weapon;
    }
    static RaycastHit RayOn(Collider& collider, const Vector3& point) {
        RaycastHit hit;
        hit.collider = &collider;
        hit.point = point;
        return hit;
    }

    test::TestWorld world;
    PhysicsWorld& physics = world.engine().AddService<PhysicsWorld>();
    AudioSystem& audio = world.engine().AddService<AudioSystem>();
    std::shared_ptr<GunInfo> gun = std::make_shared<GunInfo>();
    PoolManager* pools = nullptr;
};

TEST_F(PlayerWeaponTest, AShotWithoutATargetHurtsNobodyButLocksTheHumanUnderTheCrosshairFirst) {
    AddPools();
    HumanAI& chased = Human("Chaser", {3, 0, 0});
    HumanAI& aimed = Human("Thug", {0, 0, 10});
    ThirdPersonShooterController::AddTarget(&chased);
    PlayerWeapon& weapon = Arm();

    const Vector3 point{0.0f, 1.2f, 9.8f};
    weapon.Shoot(RayOn(*aimed.GetComponent<Collider>(), point), nullptr);
    EXPECT_EQ(aimed.health->stats.health, 100) << "the crosshair alone deals no damage";
    EXPECT_EQ(ThirdPersonShooterController::Targets(), (Targets{&aimed, &chased}));
    ASSERT_EQ(Shown(pools->genericHitEffectList).size(), 1u);
    EXPECT_EQ(Shown(pools->genericHitEffectList)[0]->transform().position(), point);
    EXPECT_TRUE(Shown(pools->bloodHitEffectList).empty());

    // The next shot through the same human does not list him twice.
    weapon.tempFirerate = 0.0f;
    weapon.Shoot(RayOn(*aimed.GetComponent<Collider>(), point), nullptr);
    EXPECT_EQ(ThirdPersonShooterController::Targets().size(), 2u);

    // A body that is not a human takes the impact and is never locked.
    SceneObject& wall = SceneObject::Create("Wall");
    Health& crate = wall.AddComponent<Health>();
    weapon.tempFirerate = 0.0f;
    weapon.Shoot(RayOn(wall.AddComponent<BoxCollider>(), {0, 1, 5}), nullptr);
    EXPECT_EQ(crate.stats.health, 100);
    EXPECT_EQ(ThirdPersonShooterController::Targets().size(), 2u);
}

// A body keeps its collider where it fell; the shots a player goes on firing at it must neither
// lock it again nor be reported as hits.
TEST_F(PlayerWeaponTest, AShotThroughADeadBodyLocksNobody) {
    HumanAI& body = Human("Thug", {0, 0, 10});
    body.health->TakeDamage(nullptr, 1000);
    PlayerWeapon& weapon = Arm();
    weapon.Shoot(RayOn(*body.GetComponent<Collider>(), {0.0f, 1.2f, 9.8f}), nullptr);
    EXPECT_TRUE(ThirdPersonShooterController::Targets().empty());
    ThirdPersonShooterController::AddTarget(&body);
    EXPECT_TRUE(ThirdPersonShooterController::Targets().empty());
}

TEST_F(PlayerWeaponTest, AShotAtATargetDamagesTheHealthAboveItAndBleedsWhereThereArePools) {
    HumanAI& thug = Human("Thug", {0, 0, 20});
    PlayerWeapon& weapon = Arm();
    // The aim hands in the locked human's chest; no ray needs to reach it.
    weapon.Shoot(RaycastHit{}, &thug.hitTransform->transform());
    EXPECT_EQ(thug.health->stats.health, 75) << "no pools: no blood, the same damage";
    EXPECT_EQ(thug.health->enemy.get(), &weapon.gameObject());

    AddPools();
    weapon.tempFirerate = 0.0f;
    weapon.Shoot(RaycastHit{}, &thug.hitTransform->transform());
    EXPECT_EQ(thug.health->stats.health, 50);
    ASSERT_EQ(Shown(pools->bloodHitEffectList).size(), 1u);
    EXPECT_EQ(Shown(pools->bloodHitEffectList)[0]->transform().position(), (Vector3{0, 1.4f, 20}));
    EXPECT_TRUE(Shown(pools->genericHitEffectList).empty());
}

TEST_F(PlayerWeaponTest, ATargetWithNoHealthAboveItTakesNothingAndShowsNothing) {
    AddPools();
    SceneObject& post = SceneObject::Create("LampPost");
    SceneObject& top = SceneObject::Create("Top", &post.transform());
    PlayerWeapon& weapon = Arm();
    weapon.Shoot(RaycastHit{}, &top.transform());
    EXPECT_TRUE(Shown(pools->bloodHitEffectList).empty());
    EXPECT_TRUE(Shown(pools->genericHitEffectList).empty());
}

TEST_F(PlayerWeaponTest, EachShotFlashesForAMomentAndSoundsOnlyWhileSoundIsOn) {
    gun->model = GunModels::Make(*gun);
    HumanAI& thug = Human("Thug", {0, 0, 20});
    PlayerWeapon& weapon = Arm();
    ASSERT_TRUE(weapon.bulletParticles);
    world.Step();

    weapon.Shoot(RaycastHit{}, &thug.transform());
    world.Step();
    EXPECT_TRUE(weapon.bulletParticles->activeSelf());
    EXPECT_EQ(audio.voiceCount(), 1);
    world.Advance(PlayerWeapon::kMuzzleFlashMilliseconds / 1000.0f + 0.05f);
    EXPECT_FALSE(weapon.bulletParticles->activeSelf());

    // Switched off from the settings: the flash stays, the sound goes.
    EventManager::InvokeOnToggleSFXEvent(false);
    world.Advance(1.0f);  // the first shot's sound has ended
    ASSERT_EQ(audio.voiceCount(), 0);
    weapon.tempFirerate = 0.0f;
    weapon.Shoot(RaycastHit{}, &thug.transform());
    world.Step();
    EXPECT_TRUE(weapon.bulletParticles->activeSelf());
    EXPECT_EQ(audio.voiceCount(), 0);

    // A gun taken up again reads the stored switch.
    PlayerPrefs::SetInt(PrefKey::SFX_On, 1);
    weapon.gameObject().SetActive(false);
    weapon.gameObject().SetActive(true);
    EXPECT_TRUE(weapon.SXF_On);
    PlayerPrefs::SetInt(PrefKey::SFX_On, 0);
    weapon.gameObject().SetActive(false);
    weapon.gameObject().SetActive(true);
    EXPECT_FALSE(weapon.SXF_On);
}

}  // namespace
}  // namespace rp
