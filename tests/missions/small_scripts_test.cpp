/*
 * Drives a car or a player on foot into a trigger volume, moves game time on, and reads which
 * objects have become active or inactive. The story fixture supplies the shared world, level root,
 * car, player and flow; each test adds the script it needs to a bare volume. Timed scripts are
 * checked just before and just after their delay, so both an early and a late reveal fail.
 */
#include <gtest/gtest.h>

#include "missions/car_on.h"
#include "missions/get_postion.h"
#include "missions/level_4_.h"
#include "missions/mission_cmplt_panel.h"
#include "missions/obj_on.h"
#include "missions/oder.h"
#include "missions/off_obje.h"
#include "tests/missions/StoryFixture.h"

namespace rp {
namespace {

using test::StoryTest;

constexpr Vector3 kAt{0, 0, 0};

class SmallScripts : public StoryTest {
protected:
    SceneObject& Volume() {
        SceneObject& v = SceneObject::Create("Volume", &levelRoot->transform());
        v.SetLayer(LayerIndex::StreamingVolumeLayer);
        BoxCollider& box = v.AddComponent<BoxCollider>();
        box.SetSize({6, 4, 6});
        box.SetIsTrigger(true);
        return v;
    }
    SceneObject& Hidden() {
        SceneObject& o = SceneObject::Create("Next", &levelRoot->transform());
        // Starts switched off by its own flag, which is what the tests read, so an active level
        // root cannot make it look revealed.
        o.SetActive(false);
        return o;
    }
};

struct RevealCase {
    const char* name;
    float delay;
    // Returns the shared base type, so one test body can set end_postion whichever script was
    // added.
    RevealOnEntry& (*add)(SceneObject&);
};

class Reveals : public SmallScripts, public ::testing::WithParamInterface<RevealCase> {};

// Each reveals the next step its own time after the player on foot walks in; a car does not
// count for them.
TEST_P(Reveals, TheNextStepComesItsTimeAfterThePlayerWalksIn) {
    levelRoot->SetActive(true);
    SceneObject& volume = Volume();
    SceneObject& next = Hidden();
    GetParam().add(volume).end_postion = &next;
    Enter(*car, kAt);
    // Outlasts the delay by half a second, so a timer wrongly started by the car would already
    // have fired.
    world.Advance(GetParam().delay + 0.5f);
    EXPECT_FALSE(next.activeSelf()) << "a car reveals nothing";
    Park();
    world.Step(2);
    Enter(*player, kAt);
    // For obj_on the two waits add up to 4.7 s, still hidden, and then 5.2 s, shown.
    world.Advance(GetParam().delay - 0.3f);
    EXPECT_FALSE(next.activeSelf());
    world.Advance(0.5f);
    EXPECT_TRUE(next.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Reveals,
    ::testing::Values(
        RevealCase{"get_postion", 2.0f, [](SceneObject& o) -> RevealOnEntry& { return o.AddComponent<get_postion>(); }},
        RevealCase{"obj_on", 5.0f, [](SceneObject& o) -> RevealOnEntry& { return o.AddComponent<obj_on>(); }},
        RevealCase{"level_4_", 10.0f, [](SceneObject& o) -> RevealOnEntry& { return o.AddComponent<level_4_>(); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SmallScripts, OderRevealsAtOnceAndOffObjeTakesAwayForACarToo) {
    levelRoot->SetActive(true);
    SceneObject& volume = Volume();
    SceneObject& next = Hidden();
    SceneObject& gone = SceneObject::Create("Gone", &levelRoot->transform());
    // Both scripts sit on one volume, so a single car entry shows them differing: off_obje acts
    // and oder does not.
    volume.AddComponent<oder>().odr_postion = &next;
    volume.AddComponent<off_obje>().off_obj = &gone;
    Enter(*car, kAt);
    EXPECT_FALSE(next.activeSelf());
    EXPECT_FALSE(gone.activeSelf());
    Park();
    world.Step(2);
    Enter(*player, kAt);
    EXPECT_TRUE(next.activeSelf());
}

TEST_F(SmallScripts, TheMissionCompleteVolumeHidesTheHudAndCompletesOnceByCar) {
    levelRoot->SetActive(true);
    SceneObject& volume = Volume();
    volume.AddComponent<mission_cmplt_panel>();
    Enter(*car, kAt);
    EXPECT_FALSE(volume.activeSelf());
    EXPECT_FALSE(flow->hud->activeSelf());
    EXPECT_EQ(flow->completions, 1);
    // The volume is inactive by now, so a second entry must leave the count at 1.
    Enter(*player, kAt);
    EXPECT_EQ(flow->completions, 1);
}

TEST_F(SmallScripts, CarOnBringsTheCarInFiveSecondsAfterTheLevelStarts) {
    car->SetActive(false);
    // The target is set before the level root is switched on, because the five seconds count from
    // that moment.
    levelRoot->AddComponent<car_on>().car_ = car;
    levelRoot->SetActive(true);
    world.Advance(4.8f);
    EXPECT_FALSE(car->activeSelf());
    world.Advance(0.4f);
    EXPECT_TRUE(car->activeSelf());
}

}  // namespace
}  // namespace rp
