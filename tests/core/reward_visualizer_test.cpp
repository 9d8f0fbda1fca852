/*
 * Follows the cash label from an add-cash event through its whole course: fading in, floating up,
 * fading out, hiding. The event raised through EventManager is the only input; tests then advance
 * the clock and read the label's text, alpha, height and active flag. The last test leaves the
 * fixture aside and checks that the event reaches another listener when the scene has no label.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/RewardVisualizer.h"
#include "platform/scene/Objects.h"
#include "platform/time/Clock.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

// The HUD's arrangement: the visualizer on a panel, the amount an inactive label under it.
class Reward : public ::testing::Test {
protected:
    Reward() {
        world.Build("Hud", [&](Scene&) {
            SceneObject& root = SceneObject::Create("Reward");
            root.AddComponent<RewardVisualizer>();
            SceneObject& text = SceneObject::Create("Amount", &root.transform());
            label = &text.AddComponent<Text>();
            // Switched off before the first step, so the visualizer has to find a label whose
            // object is inactive.
            text.SetActive(false);
        });
        world.Step();
    }
    bool shown() const { return label->gameObject().activeSelf(); }
    float alpha() const { return label->color.a; }
    float height() const { return label->transform().localPosition().y; }

    TestWorld world;
    Text* label = nullptr;
};

TEST_F(Reward, EveryCashGainShowsItsAmountEvenWithoutListeners) {
    ASSERT_EQ(RewardVisualizer::rewardText.get(), label) << "the label is found even while inactive";
    EventManager::InvokeOnAddCashEvent(40);
    EXPECT_EQ(label->text(), "+$40");
    EXPECT_TRUE(shown());
}

TEST_F(Reward, TheAmountAppearsFloatsUpFadesAndHides) {
    EventManager::InvokeOnAddCashEvent(40);
    // The checks fall 0.1, 0.7, 1.3 and 1.8 s after the gain: appearing, fully visible, fading and
    // hidden.
    world.Advance(0.1f);
    const float appearing = alpha();
    EXPECT_GT(appearing, 0.0f);
    EXPECT_LT(appearing, 1.0f);

    world.Advance(0.6f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_GT(height(), 0.0f) << "it floats up from where the HUD put it";

    world.Advance(0.6f);
    EXPECT_TRUE(shown());
    EXPECT_LT(alpha(), 1.0f) << "fading";

    world.Advance(0.5f);
    EXPECT_FALSE(shown());
    world.Advance(3.0f);
    EXPECT_FALSE(shown()) << "nothing brings it back but the next gain";
    // Back at its starting height, so the next gain floats from the same place instead of climbing
    // higher each time.
    EXPECT_FLOAT_EQ(height(), 0.0f);
}

TEST_F(Reward, ANewGainWhileFadingStartsTheAmountAfresh) {
    EventManager::InvokeOnAddCashEvent(40);
    world.Advance(1.3f);
    EventManager::InvokeOnAddCashEvent(25);
    EXPECT_EQ(label->text(), "+$25");
    // This is 2.1 s after the first gain, past the 1.8 s by which that one would have been hidden.
    // A leftover of the first run would show here as a hidden or faded label.
    world.Advance(0.8f);
    EXPECT_TRUE(shown());
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    world.Advance(1.0f);
    EXPECT_FALSE(shown());
}

TEST_F(Reward, ACashGainWhileThePopupHoldsTheGamePausedStillFades) {
    Time::SetTimeScale(0.0f);
    EventManager::InvokeOnAddCashEvent(250);
    // Two seconds exceed the label's whole course, and with the scale at zero only unscaled time
    // can have carried it through.
    world.Advance(2.0f);
    EXPECT_FALSE(shown());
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
