/*
 * Drives the player's melee window frame by frame through injected mouse presses and game events,
 * then reads back the fighting flag, the animator parameters and the state of the limbs. Tests on
 * the fixture work with one player throughout, so each press or event acts on what the earlier
 * ones left behind. The tests without the fixture build their own worlds, one with the animated
 * model on a child object and one with an enemy to approach.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "player/FightingSystem.h"
#include "player/Health.h"
#include "player/HitDetectSystem.h"
#include "player/ThirdPersonShooterController.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Rounds to the nearest frame, because the division can land just under a whole number and a plain
// cast would then lose a frame: 0.1 s gives 6 and 1.2 s gives 72.
int FrameAt(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

/// A player with the humanoid graph, two fists and a foot, at 60 frames a second.
class FightingSystemTest : public ::testing::Test {
protected:
    FightingSystemTest() {
        world.engine().AddService<AnimationSystem>();
        player.SetLayer(8);
        animator = &player.AddComponent<Animator>();
        animator->SetController(SharedHumanoidController());
        fight = &player.AddComponent<FightingSystem>();
        for (const char* name : {"LeftFist", "RightFist"}) fight->hands.push_back(Limb(name));
        foot = Limb("RightFootHit");
        fight->foot = foot;
        world.Step();
    }
    HitDetectSystem* Limb(const char* name) {
        return &SceneObject::Create(name, &player.transform()).AddComponent<HitDetectSystem>();
    }
    /// One frame with the punch button going down in it.
    void Press() {
        input.InjectKey(KeyCode::Mouse0, true);
        world.Step();
        input.InjectKey(KeyCode::Mouse0, false);
    }
    bool AllClosed() const {
        for (const auto& h : fight->hands)
            if (h->handState != HandState::Normal) return false;
        return foot->handState == HandState::Normal;
    }

    test::TestWorld world{kFrame};
    InputSystem& input = world.engine().AddService<InputSystem>();
    SceneObject& player = SceneObject::Create("Player");
    Animator* animator = nullptr;
    FightingSystem* fight = nullptr;
    HitDetectSystem* foot = nullptr;
};

TEST_F(FightingSystemTest, TheWindowClosesAFixedTimeAfterTheLastPressAndAKickStretchesIt) {
    struct Case {
        const char* name;
        std::vector<float> presses;  // seconds from the first
        float closesAt;
    };
    const Case cases[] = {
        {"one punch", {0.0f}, 0.4f},
        {"a second press 0.3 s later", {0.0f, 0.3f}, 0.7f},
        {"the third press of a burst is a kick", {0.0f, 0.1f, 0.2f}, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int f = 0; f <= FrameAt(c.closesAt + 0.1f); ++f) {
            bool press = false;
            for (float p : c.presses) press = press || FrameAt(p) == f;
            input.InjectKey(KeyCode::Mouse0, press);
            world.Step();
            const float t = static_cast<float>(f) * kFrame;
            // Nothing is checked within 0.03 s of the closing time, to leave room for frame
            // rounding. For a close at 0.4 s, frame 22 (0.367 s) must be open and frame 26 (0.433
            // s) closed, while frames 23 to 25 are free.
            if (t < c.closesAt - 0.03f) {
                ASSERT_TRUE(fight->fighting) << "at " << t << " s";
                EXPECT_TRUE(animator->GetBool("Fighting"));
                EXPECT_EQ(fight->hands[0]->handState, HandState::Attack);
            }
            if (t > c.closesAt + 0.03f) {
                ASSERT_FALSE(fight->fighting) << "at " << t << " s";
                EXPECT_FALSE(animator->GetBool("Fighting"));
                EXPECT_TRUE(AllClosed());
            }
        }
        input.InjectKey(KeyCode::Mouse0, false);
        // The cases share one player, so this idle second separates their bursts. If a press
        // carried over from the first case, the second press of the next would count as a third
        // and hold the window until 0.3 + 0.9 = 1.2 s.
        world.Advance(1.0f);
    }
}

TEST_F(FightingSystemTest, AKickIsThrownOnceAndTheNextWindowOpensWithTheOtherHand) {
    std::vector<float> leads;
    bool kicked = false;
    for (int f = 0; f <= FrameAt(1.2f); ++f) {
        input.InjectKey(KeyCode::Mouse0, f == 0 || f == FrameAt(0.1f) || f == FrameAt(0.2f));
        world.Step();
        if (f == 0) leads.push_back(animator->GetFloat("FightID"));
        if (f == FrameAt(0.2f)) {
            EXPECT_TRUE(animator->GetBool("Kicking"));
            EXPECT_EQ(foot->handState, HandState::Attack);
        }
        kicked = kicked || animator->GetCurrentStateInfo().IsName("Kick");
    }
    EXPECT_TRUE(kicked) << "the combo reached the kick";
    EXPECT_FALSE(animator->GetBool("Kicking")) << "one kick, not a kick every blow after it";
    // The loop ends at 1.2 s, past the 1.1 s at which a window with a kick at 0.2 s closes, so the
    // press below opens a new window instead of extending this one.
    ASSERT_FALSE(fight->fighting);

    Press();
    leads.push_back(animator->GetFloat("FightID"));
    EXPECT_EQ(leads, (std::vector<float>{FightingSystem::kRightLeadFightID, FightingSystem::kLeftLeadFightID}));
}

TEST_F(FightingSystemTest, TakingAGunClosesAnOpenWindowAndStopsTheButton) {
    Press();
    world.Advance(0.2f);
    // The handler has to act inside the invoke: the checks below run with no frame in between,
    // only 0.2 s into a window that would otherwise last 0.4 s.
    EventManager::InvokeOnPickItemEvent(nullptr);
    EXPECT_FALSE(fight->canPunch);
    EXPECT_FALSE(fight->canKick);
    EXPECT_FALSE(fight->fighting);
    EXPECT_EQ(foot->handState, HandState::Normal) << "no live fists behind a gun";
    world.Advance(1.0f);
    Press();
    EXPECT_FALSE(fight->fighting) << "a press with a gun in hand opens nothing";

    EventManager::InvokeOnDisarmEvent();
    Press();
    EXPECT_TRUE(fight->fighting) << "fists again";
    world.Advance(0.45f);
    EXPECT_FALSE(fight->fighting);

    EventManager::InvokeOnPickItemEvent(nullptr);
    Press();
    EXPECT_FALSE(fight->fighting) << "a press with a gun in hand opens nothing";
}

TEST_F(FightingSystemTest, ThePlayersDeathEndsFightingForGoodAndClosesTheLimbs) {
    Press();
    // The animator flag must fall within the event itself, while the fighting flag and the foot
    // are checked only after one more frame.
    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_FALSE(animator->GetBool("Fighting"));
    world.Step();
    EXPECT_FALSE(fight->fighting);
    EXPECT_EQ(foot->handState, HandState::Normal) << "a dead player hurts nobody";
    Press();
    EXPECT_FALSE(fight->fighting);
    // A revive does not give the fists back: the press after it still opens nothing.
    EventManager::InvokeOnPlayerRevivedEvent();
    Press();
    EXPECT_FALSE(fight->fighting);
}

// The animator sits on the player itself here, so resetting the animated object's local pose on
// closing would throw the player from (1, 0, 2) to the origin. Only a model on a child object may
// be put back.
TEST_F(FightingSystemTest, ClosingTheWindowLeavesTheBodyWhereTheFightTookIt) {
    player.transform().SetPosition({1.0f, 0.0f, 2.0f});
    Press();
    world.Advance(0.5f);
    ASSERT_FALSE(fight->fighting);
    EXPECT_EQ(player.transform().position(), (Vector3{1.0f, 0.0f, 2.0f}));
}

TEST(FightingSystemModel, ClosingTheWindowPutsAModelThatLungedBackOnTheBody) {
    test::TestWorld world{kFrame};
    InputSystem& input = world.engine().AddService<InputSystem>();
    SceneObject& body = SceneObject::Create("Player");
    SceneObject& model = SceneObject::Create("Model", &body.transform());
    model.AddComponent<Animator>().SetController(SharedHumanoidController());
    FightingSystem& fight = body.AddComponent<FightingSystem>();
    world.Step();
    input.InjectKey(KeyCode::Mouse0, true);
    world.Step();
    // The lunge is set by hand while the window is open, and the 0.5 s that follow outlast its 0.4
    // s.
    model.transform().SetLocalPosition({0.0f, 0.0f, 0.3f});
    model.transform().SetLocalRotation(Quaternion::Euler(0.0f, 20.0f, 0.0f));
    world.Advance(0.5f);
    ASSERT_FALSE(fight.fighting);
    EXPECT_EQ(model.transform().localPosition(), Vector3{});
    EXPECT_EQ(Quaternion::Angle(model.transform().localRotation(), Quaternion::identity()), 0.0f);
}

// The limit is strict: 10 is out and 9.9 is in. In the last case the enemy is well within reach,
// so only the missing press keeps the body still.
TEST(FightingSystemApproach, OnlyATargetCloserThanTenIsTurnedToAndApproachedAndOnlyWhileFighting) {
    struct Case {
        const char* name;
        float distance;
        bool press;
        bool approached;
    };
    const Case cases[] = {
        {"exactly ten away", 10.0f, true, false},
        {"just inside ten", 9.9f, true, true},
        {"close but no window open", 5.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world{kFrame};
        InputSystem& input = world.engine().AddService<InputSystem>();
        SceneObject& body = SceneObject::Create("Player");
        FightingSystem& fight = body.AddComponent<FightingSystem>();
        SceneObject& look = SceneObject::Create("Look");
        fight.lookTransform = &look;
        SceneObject& enemy = SceneObject::Create("Enemy");
        enemy.transform().SetPosition({c.distance, 0.0f, 0.0f});  // due right: a quarter turn
        enemy.AddComponent<Health>();
        ThirdPersonShooterController::AddTarget(&enemy.AddComponent<HumanAI>());
        world.Step();

        input.InjectKey(KeyCode::Mouse0, c.press);
        world.Step();
        if (c.approached) {
            const Quaternion desired = Quaternion::Euler(0.0f, 90.0f, 0.0f);
            // Turning covers the remaining angle at a rate of 3 per second, so one frame takes 3 /
            // 60 = 0.05 of the way.
            const float turn = 3.0f * kFrame;
            const Quaternion turned = Quaternion::Lerp(Quaternion::identity(), desired, turn);
            EXPECT_EQ(fight.target.get(), &enemy);
            // The approach covers half the distance per second: 9.9 * 0.5 / 60 = 0.0825 along x in
            // the first frame.
            EXPECT_NEAR(body.transform().position().x, c.distance * 0.5f * kFrame, 1e-5f);
            EXPECT_NEAR(Quaternion::Angle(body.transform().rotation(), turned), 0.0f, 0.05f);
            EXPECT_NEAR(Quaternion::Angle(look.transform().rotation(), Quaternion::Lerp(turned, desired, turn)), 0.0f,
                        0.05f)
                << "the look turns on from where the body got to";
        } else {
            EXPECT_EQ(body.transform().position().x, 0.0f);
            EXPECT_EQ(Quaternion::Angle(body.transform().rotation(), Quaternion::identity()), 0.0f);
        }
    }
}

}  // namespace
}  // namespace rp
