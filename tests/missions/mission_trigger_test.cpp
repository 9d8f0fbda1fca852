#include <gtest/gtest.h>

#include "ai/CitizenAIController.h"
#include "missions/MissionTrigger.h"
#include "tests/missions/StoryFixture.h"

namespace rp {
namespace {

using test::StoryTest;

constexpr Vector3 kAt{0, 0, 0};

struct WhoCase {
    TriggerType type;
    bool byCar;
    const char* popup;  // what firing shows, or null when it must not fire
};

class WhoFires : public StoryTest, public ::testing::WithParamInterface<WhoCase> {};

// A pickup of level 2 wants the player on foot; the pickups, drop-offs and final positions of
// levels 4 to 10 fire the same for the player's car. A body that does not qualify leaves the step
// armed for the one that does.
TEST_P(WhoFires, OnlyTheBodiesTheKindAnswersSetItOff) {
    const WhoCase c = GetParam();
    levelRoot->SetActive(true);
    SceneObject& step = Step(c.type, kAt);
    world.Step();
    if (PopupShowing()) AnswerPopup();  // the level's start objective, if the city reported in

    Enter(*car, kAt);
    if (!c.byCar) {
        EXPECT_FALSE(PopupShowing()) << "a car does not set off " << TriggerTypeName(c.type);
        EXPECT_TRUE(step.activeSelf());
        Park();
        world.Step(2);
        Enter(*player, kAt);
    }
    ASSERT_TRUE(PopupShowing()) << TriggerTypeName(c.type);
    EXPECT_EQ(PopupBody(), c.popup);
    EXPECT_FALSE(step.activeSelf()) << "a fired step hides";
}

INSTANTIATE_TEST_SUITE_P(Pickups, WhoFires,
                         ::testing::Values(WhoCase{TriggerType::Level2pickup, false, "two"},
                                           WhoCase{TriggerType::level_4_pickup, true, "two"},
                                           WhoCase{TriggerType::level_5_pickup, true, "two"},
                                           WhoCase{TriggerType::level_6_pickup, true, "two"},
                                           WhoCase{TriggerType::level_6_attack, true, "three"},
                                           WhoCase{TriggerType::level_7_pickup, true, "two"},
                                           WhoCase{TriggerType::Level_8_pickup, true, "two"},
                                           WhoCase{TriggerType::level_9_pick, true, "two"},
                                           WhoCase{TriggerType::level_9_drop, true, "three"},
                                           WhoCase{TriggerType::level_10_final_postion, true, "three"}),
                         [](const auto& p) { return std::string(TriggerTypeName(p.param.type)); });

TEST_F(StoryTest, KindsWithoutAnActionStayPutAndShowNothing) {
    levelRoot->SetActive(true);
    for (TriggerType type : {TriggerType::level_8_final, TriggerType::level_9_finish, TriggerType::non}) {
        SceneObject& step = Step(type, kAt, std::string(TriggerTypeName(type)));
        Enter(*player, kAt);
        EXPECT_FALSE(PopupShowing()) << TriggerTypeName(type);
        EXPECT_TRUE(step.activeSelf());
        Park();
        world.Step(2);
        step.SetActive(false);
    }
}

// A finish speech hides the HUD, moves the text on by its amount, types it into the bubble, and
// the OK button then completes the mission once.
TEST_F(StoryTest, AFinishSpeechTypesItsTextAndOkCompletesTheMission) {
    level->levelIndex = 6;
    levelRoot->SetActive(true);
    level->currentTaskIndex = 1;
    Step(TriggerType::level_6_finish, kAt);
    Enter(*car, kAt);
    EXPECT_FALSE(flow->hud->activeSelf());
    EXPECT_EQ(level->currentTaskIndex, 4);
    ASSERT_TRUE(flow->bubble->activeSelf());
    EXPECT_FALSE(okButton->gameObject().activeSelf()) << "no OK before the text is typed";
    world.Advance(0.2f);
    EXPECT_EQ(writer->txt->text(), "four");
    ASSERT_TRUE(okButton->gameObject().activeSelf());
    okButton->Press();
    EXPECT_EQ(flow->completions, 1);
    EXPECT_FALSE(flow->bubble->activeSelf());
}

// Revealed steps come into play when the step before fires, by car as well as on foot.
TEST_F(StoryTest, AFiredStepBringsInTheStepsItReveals) {
    levelRoot->SetActive(true);
    SceneObject& first = Step(TriggerType::level_7_pickup, kAt, "First");
    SceneObject& next = Step(TriggerType::level_7_done, {20, 0, 0}, "Next");
    next.SetActive(false);
    first.GetComponent<MissionTrigger>()->reveals.emplace_back(&next);
    Enter(*car, kAt);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(next.activeSelf());
}

}  // namespace
}  // namespace rp
