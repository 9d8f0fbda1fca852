#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/RewardVisualizer.h"
#include "platform/scene/Objects.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

TEST(RewardVisualizer, EveryCashGainShowsItsAmountEvenWithoutListeners) {
    TestWorld world;
    Text* label = nullptr;
    world.Build("Hud", [&](Scene&) {
        SceneObject& root = SceneObject::Create("Reward");
        root.AddComponent<RewardVisualizer>();
        SceneObject& text = SceneObject::Create("Amount", &root.transform());
        label = &text.AddComponent<Text>();
        text.SetActive(false);
    });
    world.Step();
    ASSERT_EQ(RewardVisualizer::rewardText.get(), label) << "the label is found even while inactive";

    EventManager::InvokeOnAddCashEvent(40);
    EXPECT_EQ(label->text(), "+$40");
    EXPECT_TRUE(label->gameObject().activeSelf());
}

TEST(RewardVisualizer, WithoutALabelCashStillArrives) {
    TestWorld world;
    struct Wallet : Component {
        int cash = 0;
        void Add(std::int32_t amount) { cash += amount; }
    };
    Wallet& w = SceneObject::Create("w").AddComponent<Wallet>();
    EventManager::AddOnAddCashEventListener({&w, &Wallet::Add});
    EventManager::InvokeOnAddCashEvent(25);
    EXPECT_EQ(w.cash, 25);
}

}  // namespace
}  // namespace rp
