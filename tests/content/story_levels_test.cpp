#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ai/CitizenAIController.h"
#include "ai/HumanAI.h"
#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/prefabs/HumanTemplates.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "gameplay/GameManager.h"
#include "missions/UITextTypeWriter.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Health.h"
#include "tests/support/TestWorld.h"
#include "ui/GenericPopup.h"

namespace rp {
namespace {

using test::TestWorld;

constexpr int kPool = 10;

// One story level played from its start objective to its mission complete, on foot, by walking
// (teleporting) into each step of its chain as the level's own file places them, answering every
// popup and speech and putting down every enemy its waves send.
class StoryLevelPlayed : public ::testing::TestWithParam<int> {
protected:
    StoryLevelPlayed() {
        AddServicesBeforeRenderer(world.engine());
        AddServicesAfterRenderer(world.engine());
        if (load.content) RegisterScenes(world.engine().scenes(), *load.content);
    }

    const StoryLevel& Level() const { return load.content->storyLevels[static_cast<std::size_t>(GetParam() - 1)]; }
    GenericPopup& Popup() const { return *GenericPopup::Instance.get(); }
    SceneObject& Bubble() const { return *GameManager::Instance->speechBubble; }

    // A pool for the waves, as the gameplay scenes will carry one: the level's enemies come from it.
    void Citizens() {
        SceneObject& o = SceneObject::Create("CitizenAIController");
        o.SetActive(false);
        CitizenAIController& pool = o.AddComponent<CitizenAIController>();
        pool.humanPopulation = kPool;
        pool.humanAI = {HumanTemplates::Pedestrian(0), HumanTemplates::Gangster(1, nullptr)};
        o.SetActive(true);
    }

    // Answers whatever the level shows: a popup, a speech once it is typed. Puts enemies down.
    void Answer() {
        if (Popup().PopupActivation()) {
            Popup().btn1->Press();
            world.Step();
        }
        if (Bubble().activeSelf()) {
            UITextTypeWriter* writer =
                Bubble().transform().children().front()->gameObject().GetComponent<UITextTypeWriter>();
            ASSERT_TRUE(world.RunUntil([&] { return writer->button->activeSelf(); }, 20.0f)) << "the speech types out";
            EXPECT_EQ(writer->txt->text(), writer->story);
            writer->button->GetComponent<Button>()->Press();
            world.Step();
        }
        if (CitizenAIController* pool = CitizenAIController::Instance.get()) {
            for (const Ref<HumanAI>& enemy : pool->checkpointEnemies) {
                if (HumanAI* ai = enemy.get(); ai && ai->health && !ai->health->stats.isDead)
                    ai->health->TakeDamage(nullptr, 1000);
            }
        }
        world.Step(2);
    }

    bool Completed() const { return PlayerPrefs::GetInt(PrefKey::LevelCompletedStory(GetParam()), 0) == 1; }

    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    TestWorld world{1.0f / 30.0f};
};

TEST_P(StoryLevelPlayed, FromTheStartObjectiveToMissionComplete) {
    ASSERT_TRUE(load.content) << load.error;
    const int n = GetParam();
    PlayerPrefs::SetInt(PrefKey::GameMode, 1);
    PlayerPrefs::SetInt(PrefKey::SelectedLevelStory, n - 1);
    SceneManager::LoadScene("StoryMode");
    world.Step(2);
    Citizens();
    ASSERT_TRUE(world.RunUntil([&] { return Popup().PopupActivation(); }, 10.0f)) << "the start objective";
    EXPECT_EQ(Popup().bodyText_TMP->text(), Level().texts[0]);
    Answer();
    // Whichever pool the scene keeps (its own, or this test's) is full before the first wave.
    ASSERT_TRUE(world.RunUntil(
        [] {
            const CitizenAIController* pool = CitizenAIController::Instance.get();
            return pool && static_cast<std::int32_t>(pool->humanAIList.size()) == pool->humanPopulation;
        },
        8.0f));

    SceneObject* root = FindObjectByName(fmt::format("Level {}", n));
    ASSERT_NE(root, nullptr);
    SceneObject* player = GameController::GetPlayer();
    ASSERT_NE(player, nullptr);
    for (const StoryStep& s : Level().steps) {
        Transform* found = root->transform().Find(s.name);
        ASSERT_NE(found, nullptr) << s.name;
        SceneObject& step = found->gameObject();
        ASSERT_TRUE(world.RunUntil(
            [&] {
                Answer();
                return step.activeInHierarchy() || Completed();
            },
            15.0f))
            << "step " << s.name << " of level " << n << " comes into play";
        if (Completed()) break;
        player->transform().SetPosition(s.at.position + Vector3{0, 0.3f, 0});
        world.Step(4);
        Answer();
    }
    ASSERT_TRUE(world.RunUntil([&] { return Completed(); }, 5.0f)) << "level " << n << " completes";

    // The screen, then the reward popup, whose button pays what it states.
    const std::int32_t cash = PlayerPrefs::GetInt(PrefKey::Cash, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Popup().PopupActivation(); }, 8.0f));
    EXPECT_EQ(Popup().popupTitle_TMP->text(), "Mission Complete!");
    EXPECT_EQ(Popup().bodyText_TMP->text(), fmt::format("Your reward for this mission is ${}", Level().reward));
    Popup().btn3->Press();
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKey::Cash, 0), cash + Level().reward);
}

INSTANTIATE_TEST_SUITE_P(Story, StoryLevelPlayed, ::testing::Range(1, 11),
                         [](const auto& p) { return fmt::format("Level{}", p.param); });

}  // namespace
}  // namespace rp
