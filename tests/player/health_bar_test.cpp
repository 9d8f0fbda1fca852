/*
 * Checks how a health bar picks its colour, eases its slider toward a new value and, in the
 * player's version, attaches itself to the player's health. A small rig builds the slider and fill
 * by hand, and the tests then start animations directly or through damage and events while
 * stepping the world. The time scale is changed in places, because the easing follows scaled time
 * and must stop with it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "player/Health.h"
#include "player/HealthBar.h"
#include "player/PlayerHealth.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Both limits belong to the better colour, so 80 is still green and 60 still yellow. A negative
// value has to give red as well, because damage can take hit points below zero.
TEST(HealthBarColour, GreenFrom80YellowFrom60RedBelow) {
    struct Case {
        float value;
        Color colour;
    };
    for (const Case& c : std::vector<Case>{{100.0f, kGreen},
                                           {80.0f, kGreen},
                                           {79.99f, kYellow},
                                           {60.0f, kYellow},
                                           {59.99f, kRed},
                                           {0.0f, kRed},
                                           {-15.0f, kRed}}) {
        EXPECT_EQ(HealthBar::TargetColor(c.value), c.colour) << c.value;
    }
}

/// A bar of the given kind with its slider on a child named "Slider" and a white fill.
template <class Bar>
struct BarRig {
    explicit BarRig(bool active = true) {
        SceneObject& root = SceneObject::Create("Bar");
        root.SetActive(active);
        // The slider child has to exist before the bar is added further down, since the bar finds
        // it by name. The white fill gives the colour blend a known starting point.
        SceneObject& sliderObject = SceneObject::Create("Slider", &root.transform());
        slider = &sliderObject.AddComponent<Slider>();
        slider->SetRange(0.0f, 100.0f);
        fill = &SceneObject::Create("Fill", &sliderObject.transform()).AddComponent<Image>();
        fill->color = Color::white();
        bar = &root.AddComponent<Bar>();
        bar->fillImage = fill;
        object = &root;
    }
    SceneObject* object;
    Slider* slider;
    Image* fill;
    Bar* bar;
};

TEST(HealthBarAnimation, EasesTowardTheTargetFrameByFrameAndStandsStillWhilePaused) {
    TestWorld world;  // 60 frames a second: each frame covers 3/60 of the gap
    BarRig<HealthBar> rig;
    ASSERT_TRUE(rig.bar->healthSlider);  // found by name
    world.Step();                        // hits arrive during a frame

    // The first step happens inside the call, before another frame runs: the gap is 50 and 3 / 60
    // of it is 2.5, which leaves 97.5. The next running frame covers a twentieth of the remaining
    // 47.5, giving 95.125.
    rig.bar->AnimateHealthBar(100.0f, 50.0f);
    EXPECT_FLOAT_EQ(rig.slider->value(), 97.5f);
    EXPECT_FLOAT_EQ(rig.fill->color.r, 0.95f);  // a twentieth of the way from white to green
    EXPECT_FLOAT_EQ(rig.fill->color.g, 1.0f);

    Time::SetTimeScale(0.0f);
    world.Step(30);
    EXPECT_FLOAT_EQ(rig.slider->value(), 97.5f);

    Time::SetTimeScale(1.0f);
    world.Step(1);
    EXPECT_FLOAT_EQ(rig.slider->value(), 97.5f - 47.5f * 0.05f);
    world.Advance(10.0f);
    // Covering a fixed share of the remaining gap only creeps toward the target, so exact equality
    // here needs a final snap to 50.
    EXPECT_EQ(rig.slider->value(), 50.0f);        // settles exactly
    EXPECT_NEAR(rig.fill->color.g, 0.0f, 0.01f);  // red below 60
}

TEST(HealthBarAnimation, ANewerHitTakesOverAndADisabledBarStaysPut) {
    TestWorld world;
    BarRig<HealthBar> rig;
    rig.bar->AnimateHealthBar(100.0f, 80.0f);
    world.Step(5);
    // Arrives while the first animation is still on its way to 80. Were both to keep running, they
    // would pull the slider between 80 and 40 and it could not rest at 40.
    rig.bar->AnimateHealthBar(80.0f, 40.0f);
    world.Advance(10.0f);
    EXPECT_EQ(rig.slider->value(), 40.0f);

    rig.bar->SetEnabled(false);
    EXPECT_FALSE(rig.bar->canAnimate);
    rig.bar->SetEnabled(true);
    // Enabling the bar again is not enough to bring the animation back: the slider stays at 40
    // instead of moving toward 100.
    rig.bar->AnimateHealthBar(40.0f, 100.0f);
    world.Step(10);
    EXPECT_EQ(rig.slider->value(), 40.0f);
}

TEST(PlayerHealthBar, FindsAnAlreadySpawnedPlayerFollowsItsHitsAndRefillsOnRevive) {
    TestWorld world;
    SceneObject& player = SceneObject::Create("Player");
    Health& health = player.AddComponent<Health>();
    GameController::AddPlayer(&player);

    BarRig<PlayerHealth> rig;
    EXPECT_TRUE(rig.bar->playerExists);
    EXPECT_EQ(rig.bar->health.get(), &health);
    world.Advance(10.0f);
    EXPECT_EQ(rig.slider->value(), 100.0f);

    health.TakeDamage(nullptr, 30);
    world.Step(1);
    EXPECT_LT(rig.slider->value(), 100.0f);
    world.Advance(10.0f);
    EXPECT_EQ(rig.slider->value(), 70.0f);

    // Hiding and showing the HUD must not double the bar's registration.
    rig.object->SetActive(false);
    rig.object->SetActive(true);
    EXPECT_EQ(health.stats.onDamage.size(), 1u);
    // Nor refill it from empty: it shows the hit points the player has.
    world.Step(1);
    EXPECT_EQ(rig.slider->value(), 70.0f);

    Time::SetTimeScale(0.0f);
    // The revive has to set the time scale back to 1 itself, otherwise the refill that follows
    // would stand still.
    EventManager::InvokeOnPlayerRevivedEvent();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    world.Advance(10.0f);
    EXPECT_EQ(rig.slider->value(), 100.0f);
}

TEST(PlayerHealthBar, WaitsForTheSpawnWhenThePlayerComesLater) {
    TestWorld world;
    BarRig<PlayerHealth> rig;
    EXPECT_FALSE(rig.bar->playerExists);

    SceneObject& player = SceneObject::Create("Player");
    player.AddComponent<Health>();
    // The player is not handed to GameController here, so the bar must take it from the event. Its
    // Health is added beforehand because the bar follows it from this moment.
    EventManager::InvokeOnPlayerSpawnedEvent(&player);
    EXPECT_TRUE(rig.bar->playerExists);
    world.Advance(10.0f);
    EXPECT_EQ(rig.slider->value(), 100.0f);
}

}  // namespace
}  // namespace rp
