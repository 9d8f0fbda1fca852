/*
 * Checks how an armed human shoots: from what distance, at what rate, for how much damage, and
 * when it must hold fire. Gangster builds a human with a gun whose data the tests share, so
 * expected damage and timing are read from the same object the weapon uses. A hit from the player
 * starts the chase, the chase turns into an attack within reach, and hits are seen as drops in the
 * player's health. Two tests call the shooting system directly, without a chase.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/time/Clock.h"
#include "tests/ai/HumanFixture.h"
#include "weapons/AIWeapon.h"
#include "weapons/GunInfo.h"

namespace rp::test {
namespace {

class AIShootingTest : public HumanTest {
protected:
    AIShootingTest() {
        // The gun below can be filled in here because gun_ is initialised before this body runs,
        // although it is declared at the end of the class.
        BakeGround();
        gun_->data.specs.damage = 10;
        gun_->data.specs.fireRate = 0.5f;
    }

    /// A gangster holding a gun at chest height, its muzzle clear of its own body.
    HumanAI& Gangster(const Vector3& at) {
        return SpawnHuman(at, [this](HumanAI& ai) {
            // This runs while the human is still inactive, so the gun is in place when its
            // components wake; an armed human then takes the longer reach by itself.
            ai.hasGun = true;
            ai.runSpeed = 4.0f;
            SceneObject& gun = SceneObject::Create("Gun", &ai.transform());
            gun.transform().SetLocalPosition({0, 1.2f, 0.5f});
            SceneObject& muzzle = SceneObject::Create("Muzzle", &gun.transform());
            // Together with the gun's own offset the muzzle sits 0.5 + 0.4 = 0.9 m ahead of the
            // human's centre, while its body box reaches only 0.3 m. Its height of 1.2 m matches
            // the player's hit point.
            muzzle.transform().SetLocalPosition({0, 0, 0.4f});
            auto& weapon = gun.AddComponent<AIWeapon>();
            weapon.gunInfo = gun_;
            weapon.bulletSpawnPoint = &muzzle;
            // Only the player's layer can be hit; the humans stand on a layer of their own.
            weapon.hitMask = LayerMask::Of(LayerIndex::CharacterLayer);
            ai.GetComponent<AIShootingSystem>()->currentGun = &weapon;
        });
    }

    std::shared_ptr<GunInfo> gun_ = std::make_shared<GunInfo>();
};

TEST_F(AIShootingTest, AnArmedGangsterStopsAtTenMetresAndShootsThePlayerAtItsGunsRate) {
    SpawnPlayer({30, 0, 45});
    HumanAI& ai = Gangster({30, 0, 10});
    EXPECT_EQ(ai.reachingDistance, AIShootingSystem::kArmedReachingDistance);
    ai.health->TakeDamage(player_, 5);
    ASSERT_EQ(ai.State(), AIState::Chase);
    EXPECT_TRUE(ai.shootingSystem->currentGun->gameObject().activeSelf()) << "the chase shows the gun";
    // It starts 35 m away and has to cover about 25 m at 4 m/s, some 6.3 s, so 15 s leaves ample
    // room.
    ASSERT_TRUE(RunUntil([&] { return ai.State() == AIState::Attack; }, 15.0f));
    const float standOff = Vector3::Distance(ai.transform().position(), player_->transform().position());
    EXPECT_LT(standOff, 10.0f);
    EXPECT_GT(standOff, 8.0f) << "it shoots from a distance instead of closing in";
    EXPECT_TRUE(ai.animator->GetBool("Shoot"));
    EXPECT_FALSE(ai.attacking) << "no fists";

    std::vector<std::int64_t> shotFrames;
    std::int32_t last = playerHealth_->stats.health;
    // Health is compared after every single frame, so a drop of exactly one bullet's damage also
    // shows that no frame fires twice.
    for (int i = 0; i < 200; ++i) {
        world_.Step();
        const std::int32_t now = playerHealth_->stats.health;
        if (now != last) {
            EXPECT_EQ(last - now, gun_->data.specs.damage);
            shotFrames.push_back(Time::frameCount());
        }
        last = now;
    }
    // Guarantees at least four gaps to measure; with fewer than two shots the loop below would
    // check nothing.
    ASSERT_GE(shotFrames.size(), 5u);
    // The gate counts whole frames down from the fire rate, and the frame that fires does not count.
    const auto rateFrames = static_cast<std::int64_t>(gun_->data.specs.fireRate / world_.frameSeconds());
    for (std::size_t i = 1; i < shotFrames.size(); ++i) {
        const std::int64_t gap = shotFrames[i] - shotFrames[i - 1];
        EXPECT_GE(gap, rateFrames);
        EXPECT_LE(gap, rateFrames + 2);
    }
}

TEST_F(AIShootingTest, AfterThePlayersDeathTheGunNeverFiresAgain) {
    // 8 m apart is already inside the armed reach, so the shooting starts without a long walk.
    SpawnPlayer({30, 0, 20});
    HumanAI& ai = Gangster({30, 0, 12});
    ai.health->TakeDamage(player_, 5);
    ASSERT_TRUE(RunUntil([&] { return playerHealth_->stats.health < 1000; }, 5.0f));
    // The event is raised by hand while the player still has health left, so it is the event and
    // not the health that has to stop the gun.
    EventManager::InvokeOnPlayerDeathEvent();
    // A gun whose countdown has run out would fire at the first chance it gets.
    ai.shootingSystem->currentGun->tempFirerate = 0.0f;
    EXPECT_FALSE(ai.shootingSystem->shooting);
    EXPECT_TRUE(ai.shootingSystem->playerDead);
    const std::int32_t after = playerHealth_->stats.health;
    world_.Advance(3.0f);
    EXPECT_EQ(playerHealth_->stats.health, after);
    EXPECT_EQ(ai.State(), AIState::Attack) << "the target check still turns it to face the body";
}

TEST_F(AIShootingTest, AnUnarmedHumanToldToShootFiresNothingAndKeepsItsReach) {
    SpawnPlayer({30, 0, 12});
    HumanAI& ai = SpawnHuman({30, 0, 10}, [](HumanAI& h) { h.reachingDistance = 1.5f; });
    EXPECT_EQ(ai.reachingDistance, 1.5f);
    // Shoot sets the flag even with no gun in hand; every later step must then cope with there
    // being none.
    ai.shootingSystem->Shoot(&playerHealth_->hitTransform());
    EXPECT_TRUE(ai.shootingSystem->shooting);
    world_.Step(30);
    EXPECT_EQ(playerHealth_->stats.health, 1000);
    ai.shootingSystem->OnShootBullet();
    EXPECT_EQ(playerHealth_->stats.health, 1000);
}

TEST_F(AIShootingTest, AnAnimationsBulletTakesTheGunsDamageFromWhatItHits) {
    SpawnPlayer({30, 0, 16});
    HumanAI& ai = Gangster({30, 0, 10});
    AIShootingSystem& shooting = *ai.shootingSystem;
    // The bullet fired by the animation is given the shooting system's own mask here, apart from
    // the hitMask set on the weapon.
    shooting.shootingMask = LayerMask::Of(LayerIndex::CharacterLayer);
    shooting.OnShootBullet();
    EXPECT_EQ(playerHealth_->stats.health, 1000) << "no target yet";
    shooting.target = &playerHealth_->hitTransform().gameObject();
    world_.Step();
    shooting.OnShootBullet();
    // Exactly one bullet: 1000 - 10 = 990. The earlier call without a target must not count.
    EXPECT_EQ(playerHealth_->stats.health, 1000 - gun_->data.specs.damage);
    EXPECT_EQ(shooting.bullectSpawnPosition, shooting.currentGun->bulletSpawnPoint);
}

}  // namespace
}  // namespace rp::test
