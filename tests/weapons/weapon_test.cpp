#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunInfo.h"
#include "weapons/Weapon.h"

namespace rp {
namespace {

// A gun whose bullets only note the frame they were fired on, behind the real fire-rate gate.
class CountingWeapon : public Weapon {
public:
    std::vector<int> shots;

protected:
    void ShootBullet(const RaycastHit&, Transform*) override { shots.push_back(Time::frameCount()); }
};

// Pulls the trigger once per frame while held, as the aim and the AI do.
class Trigger : public Component {
public:
    Weapon* weapon = nullptr;
    bool held = false;
    void Update() override {
        if (held) weapon->Shoot(RaycastHit{}, nullptr);
    }
};

struct Gate {
    test::TestWorld world;
    CountingWeapon* gun = nullptr;
    Trigger* trigger = nullptr;

    Gate(float fireRate, float frameSeconds) : world(frameSeconds) {
        SceneObject& o = SceneObject::Create("Gun");
        gun = &o.AddComponent<CountingWeapon>();
        gun->gunInfo = std::make_shared<GunInfo>();
        gun->gunInfo->data.specs.fireRate = fireRate;
        trigger = &o.AddComponent<Trigger>();
        trigger->weapon = gun;
    }
    std::vector<int> Gaps() const {
        std::vector<int> gaps;
        for (std::size_t i = 1; i < gun->shots.size(); ++i) gaps.push_back(gun->shots[i] - gun->shots[i - 1]);
        return gaps;
    }
};
TEST(FireRateGate, AHeldTriggerFiresAtOnceThenEveryRateRoundedUpToFramesPlusOne) {
    struct Case {
        float fireRate;
        float frameSeconds;
        int gap;  // frames between two shots
    };
    const Case cases[] = {
        {0.1f, 1.0f / 60.0f, 7},                              // 6 frames of countdown, then the frame that fires
        {0.35f, 1.0f / 60.0f, 22},                            // 21 frames rounded up from 21
        {0.05f, 1.0f / 60.0f, 4},  {0.12f, 1.0f / 30.0f, 5},  // 3.6 frames rounded up to 4
        {0.0f, 1.0f / 60.0f, 1},                              // no countdown: every frame fires
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fireRate " << c.fireRate << " at " << c.frameSeconds << " s");
        Gate gate(c.fireRate, c.frameSeconds);
        gate.world.Step();
        gate.trigger->held = true;
        const int pressed = Time::frameCount() + 1;
        gate.world.Step(c.gap * 3 + 1);
        ASSERT_FALSE(gate.gun->shots.empty());
        EXPECT_EQ(gate.gun->shots.front(), pressed) << "the first frame of the press fires";
        EXPECT_EQ(gate.Gaps(), std::vector<int>(3, c.gap));
    }
}

TEST(FireRateGate, ABurstReleasedMidCountdownResumesItOnTheNextPress) {
    Gate gate(0.1f, 1.0f / 60.0f);
    gate.trigger->held = true;
    gate.world.Step(3);  // fires, then two frames of countdown
    ASSERT_EQ(gate.gun->shots.size(), 1u);
    gate.trigger->held = false;
    gate.world.Step(120);  // a long pause does not count down: only held frames do
    gate.trigger->held = true;
    const int pressed = Time::frameCount() + 1;
    gate.world.Step(12);
    ASSERT_EQ(gate.gun->shots.size(), 3u);
    EXPECT_EQ(gate.gun->shots[1], pressed + 4) << "the four frames of countdown left, not at once";
    EXPECT_EQ(gate.gun->shots[2] - gate.gun->shots[1], 7);
}

TEST(FireRateGate, AGunWithoutACatalogueEntryFiresEveryFrame) {
    Gate gate(0.5f, 1.0f / 60.0f);
    gate.gun->gunInfo = nullptr;
    gate.trigger->held = true;
    gate.world.Step(3);
    EXPECT_EQ(gate.gun->shots.size(), 3u);
}

}  // namespace
}  // namespace rp
