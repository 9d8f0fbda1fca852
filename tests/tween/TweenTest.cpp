/*
 * Runs tweens in a test world and checks the values they leave on transforms, colours and alphas.
 * A Tweens call returns a handle that takes its settings by chaining, and the TweenRunner service
 * moves the value while world.Advance lets time pass, in frames of 0.02 seconds for the fixture.
 * Midway values are compared with a tolerance, but end values exactly, because a finished tween
 * must land on its target. The last test leaves the runner out to show that tweens depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace rp::test {
namespace {

class Tweening : public ::testing::Test {
protected:
    // Without this service a tween never becomes active, as TweenWithoutRunner shows.
    Tweening() { world.engine().AddService<TweenRunner>(); }
    TestWorld world{0.02f};
    SceneObject& object = SceneObject::Create("Moved");
};

TEST_F(Tweening, ReachesItsEndValueAndCompletesOnce) {
    int completions = 0;
    Tweens::Move(object.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.Advance(0.5f);
    EXPECT_NEAR(object.transform().position().x, 5.0f, 1e-3f);
    EXPECT_EQ(completions, 0);
    // The total is now 1.1 seconds for a 1 second tween, so a missing clamp would show as x = 11.
    world.Advance(0.6f);
    EXPECT_EQ(object.transform().position(), (Vector3{10, 0, 0}));
    // A further second would expose a callback that fires again after the end.
    world.Advance(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, StandsStillAtTimeScaleZeroUnlessUnscaled) {
    SceneObject& real = SceneObject::Create("Real");
    Tween paused = Tweens::Scale(object.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(real.transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    world.Advance(0.2f);
    Time::SetTimeScale(0.0f);
    // The scaled tween has had only 0.2 seconds and stays at 1 + 0.2 = 1.2, while the unscaled one
    // has had 2.2 seconds and is done.
    world.Advance(2.0f);
    EXPECT_NEAR(object.transform().localScale().x, 1.2f, 1e-3f);
    EXPECT_TRUE(paused.IsActive());
    EXPECT_EQ(real.transform().localScale().x, 2.0f);
    Time::SetTimeScale(1.0f);
    // The paused tween resumes from where it stood: 0.2 + 0.9 passes its 1 second.
    world.Advance(0.9f);
    EXPECT_EQ(object.transform().localScale().x, 2.0f);
}

TEST_F(Tweening, EasingsShapeTheMiddleAndKeepTheEnds) {
    struct Case {
        Ease ease;
        // Eased value expected at t = 0.5: 0.96875 for OutQuint and 0.03125 for InQuint.
        float half;
    } cases[] = {{Ease::Linear, 0.5f},
                 {Ease::InOutQuint, 0.5f},
                 {Ease::OutQuint, 1.0f - std::pow(0.5f, 5.0f)},
                 {Ease::InQuint, std::pow(0.5f, 5.0f)}};
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-4f) << static_cast<int>(c.ease);
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    }
    EXPECT_LT(EaseValue(Ease::InOutQuint, 0.25f), 0.25f);
}

TEST_F(Tweening, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    Tweens::LocalMoveY(object.transform(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    world.Advance(0.4f);
    object.transform().SetLocalPosition({3, 2, 1});  // moved by someone else during the wait
    // One second in all, half of it spent waiting, so the move is half done: 2 + (10 - 2) / 2 = 6.
    // A start value captured before the wait would miss the move to y = 2.
    world.Advance(0.1f + 0.5f);
    EXPECT_NEAR(object.transform().localPosition().y, 6.0f, 0.05f);  // halfway from 2 to 10
    EXPECT_EQ(object.transform().localPosition().x, 3.0f);           // other axes left alone
    EXPECT_EQ(object.transform().localPosition().z, 1.0f);
}

TEST_F(Tweening, KillStopsWhereItIsOrJumpsToTheEnd) {
    int completions = 0;
    Tween a = Tweens::MoveX(object.transform(), 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.Advance(0.3f);
    // A plain Kill leaves the value at 0.3 * 10 = 3 and skips the completion callback.
    a.Kill();
    world.Advance(1.0f);
    EXPECT_NEAR(object.transform().position().x, 3.0f, 1e-3f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(completions, 0);

    Tween b = Tweens::MoveX(object.transform(), -5.0f, 1.0f).OnComplete([&] { ++completions; });
    // Kill(true) writes the end value and completes at once, with no frame stepped. The repeat
    // must find nothing left to finish, or completions would reach 2.
    b.Kill(true);
    b.Kill(true);
    EXPECT_EQ(object.transform().position().x, -5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, DestroyedTargetEndsTheTweenQuietly) {
    int completions = 0;
    Tween t = Tweens::Move(object.transform(), {1, 1, 1}, 1.0f).OnComplete([&] { ++completions; });
    // One frame gets the tween under way, so the target disappears in mid-flight.
    world.Step();
    Destroy(object);
    world.Advance(2.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world.engine().GetService<TweenRunner>()->activeCount(), 0);
}

TEST_F(Tweening, ZeroDurationLandsOnTheFirstFrame) {
    Tweens::MoveX(object.transform(), 7.0f, 0.0f).SetEase(Ease::InOutQuint);
    world.Step();
    EXPECT_EQ(object.transform().position().x, 7.0f);
}

TEST_F(Tweening, ColourAndFadeTweensOnWidgets) {
    auto& image = object.AddComponent<Image>();
    auto& group = object.AddComponent<CanvasGroup>();
    image.color = Color::black();
    Tweens::ColorTo(image, Color::white().WithAlpha(0.0f), 0.4f).SetEase(Ease::Linear);
    // Alpha runs from 1 to 0, so at half time it is 1 - (1 - 0.5^5) = 0.03125.
    Tweens::Fade(group, 0.0f, 0.4f).SetEase(Ease::OutQuint);
    world.Advance(0.2f);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(group.alpha, std::pow(0.5f, 5.0f), 1e-3f);
    world.Advance(0.3f);
    EXPECT_EQ(image.color, Color::white().WithAlpha(0.0f));
    EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(Tweening, CompletionMayChainTheNextTween) {
    // The menu's pattern: move the panel, then slide the button once it is there.
    SceneObject& button = SceneObject::Create("Button");
    bool chainedDone = false;
    Tweens::LocalMoveY(object.transform(), 120.0f, 0.3f).SetEase(Ease::InOutQuint).OnComplete([&] {
        Tweens::LocalMoveX(button.transform(), 0.0f, 0.2f).SetEase(Ease::InOutQuint).OnComplete([&] {
            chainedDone = true;
        });
    });
    // Placed after the outer tween is set up but before its callback runs, so the inner tween
    // starts from -400.
    button.transform().SetLocalPosition({-400, 0, 0});
    world.Advance(0.3f);
    EXPECT_EQ(object.transform().localPosition().y, 120.0f);
    // The panel has arrived, yet the button must not have moved: the chained tween makes no
    // progress in the frame that creates it.
    EXPECT_EQ(button.transform().localPosition().x, -400.0f);
    world.Advance(0.25f);
    EXPECT_EQ(button.transform().localPosition().x, 0.0f);
    EXPECT_TRUE(chainedDone);
}

TEST(TweenWithoutRunner, DoesNothing) {
    TestWorld world;
    SceneObject& o = SceneObject::Create("O");
    Tween t = Tweens::MoveX(o.transform(), 5.0f, 0.1f);
    // Ten times the duration passes, and the handle can still be asked for its state.
    world.Advance(1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(o.transform().position().x, 0.0f);
}

}  // namespace
}  // namespace rp::test
