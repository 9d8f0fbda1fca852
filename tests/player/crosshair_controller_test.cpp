/*
 * Runs the crosshair in a stepped world and checks where its ring is drawn and in what colour. Two
 * separate routes drive it: the shooter's target list and range flag, which are read as frames
 * pass, and events for detection and activation, which act at once without a step. Ring positions
 * are compared in screen pixels with the target's projected position.
 */
#include <gtest/gtest.h>

#include "ai/HumanAI.h"
#include "content/prefabs/Crosshair.h"
#include "content/prefabs/Widgets.h"
#include "core/EventManager.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/CrosshairController.h"
#include "player/Health.h"
#include "player/ThirdPersonShooterController.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using Shooter = ThirdPersonShooterController;

/// The shipped crosshair on a HUD canvas, a camera at the origin looking down +Z, and a human
/// standing up and to the right of the screen's centre.
class CrosshairTest : public ::testing::Test {
protected:
    // The screen size comes first because the tests expect the ring's home at its centre, x = 400
    // for a width of 800. The activation event goes out once the crosshair and the human exist,
    // and one step then lets the new objects settle in.
    CrosshairTest() {
        Screen::SetSize(800, 600);
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        SceneObject& hud = Widgets::Canvas("HUD");
        crosshair = &BuildCrosshair(hud.transform());

        SceneObject& body = SceneObject::Create("Human");
        body.transform().SetPosition({3.0f, 1.0f, 10.0f});
        health = &body.AddComponent<Health>();
        health->useHitReaction = false;
        human = &body.AddComponent<HumanAI>();
        EventManager::InvokeOnCrosshairActivationEvent(true);
        world.Step();
    }

    RectTransform& ring() { return *crosshair->crosshairRect; }
    Vector2 RingCentre() { return ring().pixelRect().center(); }
    // Drops the depth in z and keeps the pixel position, which is comparable with the ring's
    // centre.
    Vector2 TargetOnScreen() {
        Vector3 p = camera->WorldToScreenPoint(human->transform().position());
        return {p.x, p.y};
    }
    Color RingColor() { return ring().GetComponent<Image>()->color; }

    test::TestWorld world;
    Camera* camera = nullptr;
    CrosshairController* crosshair = nullptr;
    Health* health = nullptr;
    HumanAI* human = nullptr;
};

TEST_F(CrosshairTest, ItGlidesOntoTheFirstTargetInRangeInRedAndGoesHomeInWhite) {
    const Vector2 home = RingCentre();
    ASSERT_NEAR(home.x, 400.0f, 0.5f);
    // The target list and the range flag belong to the class, so no shooter object is needed here.
    Shooter::AddTarget(human);
    Shooter::TargetIsInRange() = true;
    world.Step();
    // One frame closes 9 x 1/60 of the gap.
    const Vector2 expected = home + (TargetOnScreen() - home) * (9.0f / 60.0f);
    EXPECT_NEAR(RingCentre().x, expected.x, 0.5f);
    EXPECT_NEAR(RingCentre().y, expected.y, 0.5f);
    EXPECT_EQ(RingColor(), Color::red());

    // Each frame leaves 0.85 of the gap, so after 61 frames about 0.00005 of it remains, far below
    // half a pixel.
    world.Step(60);
    EXPECT_NEAR(RingCentre().x, TargetOnScreen().x, 0.5f);
    EXPECT_NEAR(RingCentre().y, TargetOnScreen().y, 0.5f);

    Shooter::TargetIsInRange() = false;
    world.Step();
    // Exact equality after one step: the ring jumps home, it does not glide back.
    EXPECT_EQ(RingCentre(), home);
    EXPECT_EQ(RingColor(), Color::white());
}

TEST_F(CrosshairTest, AListedTargetOutOfRangeLeavesItAtHome) {
    const Vector2 home = RingCentre();
    Shooter::AddTarget(human);
    Shooter::TargetIsInRange() = false;
    world.Step(5);
    EXPECT_EQ(RingCentre(), home);
    EXPECT_EQ(RingColor(), Color::white());
}

TEST_F(CrosshairTest, ADetectedWalkerTurnsItRedUntilHeDiesHoweverOftenHeIsDetected) {
    // Counted before the first detection because other components may already listen for the
    // death.
    const std::size_t listeners = health->stats.onDeath.size();
    for (int check = 0; check < 3; ++check) EventManager::InvokeOnTargetDetectedEvent(health);
    EXPECT_EQ(health->stats.onDeath.size(), listeners + 1) << "a long chase must not pile up listeners";
    EXPECT_EQ(RingColor(), Color::red());
    EXPECT_TRUE(crosshair->detecting);
    // No step follows, so the reset has to happen inside the death callback itself.
    health->TakeDamage(nullptr, 1000);
    EXPECT_FALSE(crosshair->detecting);
    EXPECT_EQ(RingColor(), Color::white());
}

TEST_F(CrosshairTest, ActivationShowsAndHidesTheRingButTheControllerKeepsListening) {
    EventManager::InvokeOnCrosshairActivationEvent(false);
    EXPECT_FALSE(ring().gameObject().activeSelf());
    world.Step();
    // If hiding the ring also silenced the controller, this second event would go unheard and the
    // ring would stay hidden.
    EventManager::InvokeOnCrosshairActivationEvent(true);
    EXPECT_TRUE(ring().gameObject().activeSelf());
}

}  // namespace
}  // namespace rp
