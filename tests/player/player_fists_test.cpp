/*
 * Throws punches and a kick with the shipped player at an enemy standing in front of him and
 * checks what lands. A mouse press starts a blow, its animation delivers named events, and the
 * limb's hit volume deals the damage once it touches the enemy. Results are read from the enemy's
 * health, from the recorded event names and, for the kick, from trace lines. The world runs at 60
 * steps a second, so half a second is 30 steps.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ai/HumanAI.h"
#include "content/prefabs/PlayerCharacter.h"
#include "content/prefabs/PlayerFists.h"
#include "core/CharacterData.h"
#include "core/PunchSFX.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "player/FightingSystem.h"
#include "player/Health.h"
#include "player/HitDetectSystem.h"
#include "tests/app/TraceLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

/// Names of the clip events the player's animator delivers.
class BlowRecorder : public Component, public AnimationEventReceiver {
public:
    // The names go into the fixture's own list through a reference, so the tests can read them
    // without finding this component. Each one is copied, since a string view does not own its
    // text.
    explicit BlowRecorder(std::vector<std::string>& names) : names_(names) {}
    void OnAnimationEvent(std::string_view name) override { names_.emplace_back(name); }

private:
    std::vector<std::string>& names_;
};

/// The shipped player on open ground facing +Z, with an enemy in front of him: within reach of a
/// straight punch, beyond that of the fists held up in guard.
class PlayerFistsTest : public ::testing::Test {
protected:
    PlayerFistsTest() {
        world.engine().AddService<PhysicsWorld>();
        world.engine().AddService<AnimationSystem>();
        AudioSettings quiet;
        // Clips are not loaded ahead, which keeps the setup of each test short.
        quiet.preloadClips = false;
        world.engine().AddService<AudioSystem>(quiet);
        SceneObject& ground = SceneObject::Create("Ground");
        ground.SetLayer(9);
        // The box is 1 m high and centred half a metre down, so its top face lies at y = 0, where
        // the characters stand.
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});

        CharacterData character;
        character.CharacterName = "Rex";
        player = &Instantiate(PlayerCharacter::Make(character), {0.0f, 0.0f, 0.0f});
        player->AddComponent<BlowRecorder>(blows);

        SceneObject& e = SceneObject::Create("Enemy");
        // With a capsule radius of 0.3, the enemy's near side is 0.6 m from the player's origin.
        e.transform().SetPosition({0.0f, 0.0f, 0.9f});
        CharacterController& capsule = e.AddComponent<CharacterController>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        // Half the height of 1.8 puts the bottom of the capsule at the enemy's feet.
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        enemy = &e.AddComponent<Health>();
        e.AddComponent<HumanAI>();
        world.Step(10);
    }
    // The key is down for one step, and the release is only queued. The world has to step again
    // before the next call, or the two presses would run together.
    void Press() {
        input.InjectKey(KeyCode::Mouse0, true);
        world.Step();
        input.InjectKey(KeyCode::Mouse0, false);
    }

    test::TestWorld world{1.0f / 60.0f};
    // The initialiser registers the input service ahead of those added in the constructor body,
    // and it needs the world declared above it.
    InputSystem& input = world.engine().AddService<InputSystem>();
    std::vector<std::string> blows;
    SceneObject* player = nullptr;
    Health* enemy = nullptr;
};

TEST_F(PlayerFistsTest, BothFistsAndTheRightFootAreClosedHitVolumesOffThePlayersLayer) {
    auto* fight = player->GetComponent<FightingSystem>();
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->hands.size(), 2u);
    ASSERT_TRUE(fight->foot);
    std::vector<HitDetectSystem*> limbs{fight->hands[0].get(), fight->hands[1].get(), fight->foot.get()};
    for (HitDetectSystem* limb : limbs) {
        SCOPED_TRACE(limb->gameObject().name());
        EXPECT_EQ(limb->ignoreLayerIndex, player->layer());
        EXPECT_NE(limb->gameObject().layer(), player->layer());
        // A limb at rest must be in its normal state, so that touching someone outside a blow does
        // nothing.
        EXPECT_EQ(limb->handState, HandState::Normal);
        ASSERT_TRUE(limb->col);
        EXPECT_TRUE(limb->col->isTrigger());
    }
    EXPECT_EQ(fight->hands[0]->damageAmount, PlayerFists::kFistDamage);
    EXPECT_EQ(fight->foot->volume, HitVolume::Foot);
    EXPECT_EQ(fight->foot->damageAmount, PlayerFists::kFootDamage);
    auto* sounds = player->GetComponent<PunchSFX>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->firstPunchSFX && sounds->secondPunchSFX && sounds->firstKickSFX && sounds->secondKickSFX);
}

TEST_F(PlayerFistsTest, APunchLandsOnTheEnemyInFrontOnceAndNeverOnThePlayer) {
    // Half a second without input shows that the raised fists do not reach the enemy, so any later
    // damage comes from the punch.
    world.Step(30);
    EXPECT_EQ(enemy->stats.health, 100) << "the guard alone hurts nobody";

    Press();
    world.Advance(0.6f);
    // The fist may overlap the enemy for several steps, yet exactly one fist's damage must be
    // taken off.
    EXPECT_EQ(enemy->stats.health, 100 - PlayerFists::kFistDamage);
    EXPECT_EQ(player->GetComponent<Health>()->stats.health, 100);
    EXPECT_NE(std::find(blows.begin(), blows.end(), "FirstPunch"), blows.end()) << "the punch sound's cue";

    Press();
    world.Advance(0.6f);
    // Hurt, the enemy lists himself as a target and the player closes in, so the guard fist may
    // land too.
    EXPECT_LT(enemy->stats.health, 100 - PlayerFists::kFistDamage) << "a new window lands again";
}

TEST_F(PlayerFistsTest, TheThirdBlowOfABurstIsAKickThatLandsWithTheFoot) {
    test::TempDir dir;
    const auto path = dir.path() / "run.jsonl";
    std::string error;
    TraceWriter* trace = TraceWriter::Open(world.engine(), path.string(), error);
    ASSERT_NE(trace, nullptr) << error;
    // The presses come just over 0.1 s apart to form one burst, and the longer wait afterwards
    // lets the last blow play out.
    for (int i = 0; i < 3; ++i) {
        Press();
        world.Advance(0.1f);
    }
    world.Advance(0.8f);
    ASSERT_TRUE(trace->Close());

    int kicks = 0;
    // Fist hits are checked for who struck whom but not counted, while foot hits must number
    // exactly one and carry the foot's damage.
    for (const auto& hit : test::TraceLinesOf(path, "melee_hit")) {
        EXPECT_EQ(hit["attacker"], "Player Rex");
        EXPECT_EQ(hit["target"], "Enemy");
        if (hit["volume"] == "foot") {
            ++kicks;
            EXPECT_EQ(hit["damage"], PlayerFists::kFootDamage);
        }
    }
    EXPECT_EQ(kicks, 1);
    EXPECT_NE(std::find(blows.begin(), blows.end(), "FirstKick"), blows.end()) << "the kick sound's cue";
}

}  // namespace
}  // namespace rp
