/*
 * Plays through a fatal hit and checks how it ends: revived after a finished video, or dead by
 * choice, by timeout or for want of an advertisement. Build makes a small street with a player,
 * the popup and revive screens and a listener; Fall then deals the hit and steps once so the offer
 * can appear. While the offer stands the game clock is stopped and no death is announced. The
 * tests follow the announcements through Ear's counters and move time themselves, so the short
 * wait before a death can be measured.
 */
#include <gtest/gtest.h>

#include "content/prefabs/PopupScreens.h"
#include "core/EventManager.h"
#include "core/LayerIndex.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Health.h"
#include "player/ThirdPersonController.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/StandInAds.h"
#include "ui/GenericPopup.h"
#include "ui/ReviveMenu.h"

namespace rp {
namespace {

using test::StandInAds;
using test::TestWorld;

// Counts the death and revive announcements so a test can tell none, one and a repeat apart.
struct Ear : Component {
    int deaths = 0, revives = 0;
    // Starts at -1, a value a real time scale would not have, so a death that was never heard
    // cannot look like one heard while paused or running.
    float timeScaleAtDeath = -1.0f;
    void OnDeath() {
        ++deaths;
        timeScaleAtDeath = Time::timeScale();
    }
    void OnRevived() { ++revives; }
};

/// A player standing on flat ground, the popup and revive screens, and an ads manager stand-in.
class ReviveTest : public ::testing::Test {
protected:
    // The services go in before Build, since the player's input and physics components are created
    // there.
    ReviveTest() {
        world.engine().AddService<InputSystem>();
        world.engine().AddService<PhysicsWorld>();
    }

    void Build(bool withAds) {
        world.Build("Gameplay", [this, withAds](Scene&) {
            SceneObject& ground = SceneObject::Create("Ground");
            ground.SetLayer(LayerIndex::GroundLayer);
            // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the player is
            // placed.
            ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
            ground.AddComponent<BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});

            player = &SceneObject::Create("Player");
            player->SetLayer(LayerIndex::CharacterLayer);
            player->transform().SetPosition({4.0f, 0.0f, -3.0f});
            CharacterController& capsule = player->AddComponent<CharacterController>();
            capsule.SetHeight(1.8f);
            capsule.SetRadius(0.28f);
            // Half of the 1.8 height, which puts the bottom of the capsule at the player's own
            // origin and so on the ground.
            capsule.SetCenter({0.0f, 0.9f, 0.0f});
            health = &player->AddComponent<Health>();
            health->stats.health = health->stats.maxHealth = 100;
            health->stats.lowHealth = 20;
            OfferRevive(player->AddComponent<ThirdPersonController>());

            screens = BuildPopupScreens();
            if (withAds) ads = &SceneObject::Create("AdsManager").AddComponent<StandInAds>();
            ear = &SceneObject::Create("Ear").AddComponent<Ear>();
            // The ear belongs to the scene, so every Build registers a new one whose counts start
            // at zero.
            EventManager::AddOnPlayerDeathEventListener({ear, &Ear::OnDeath});
            EventManager::AddOnPlayerRevivedEventListener({ear, &Ear::OnRevived});
        });
        // Lets the player settle on the ground before a test records where they fell.
        world.Advance(0.5f);
    }

    // The position is noted before the hit, for comparison after a revival. 150 damage against 100
    // health is fatal in one blow, and the step lets the game respond to it.
    void Fall() {
        fellAt = player->transform().position();
        health->TakeDamage(nullptr, 150);
        world.Step();
    }
    bool PanelShown() const { return screens.revive->panel->activeInHierarchy(); }
    GenericPopup& popup() const { return *screens.popup; }

    TestWorld world;
    SceneObject* player = nullptr;
    Health* health = nullptr;
    PopupScreens screens{};
    StandInAds* ads = nullptr;
    Ear* ear = nullptr;
    Vector3 fellAt;
};

TEST_F(ReviveTest, AWatchedAdvertisementRevivesThePlayerWhereTheyFell) {
    Build(true);
    Fall();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Death is held back while the offer stands; announcing it already would end play before the
    // player could choose.
    EXPECT_EQ(ear->deaths, 0);

    // Revive asks first, in the box; the countdown goes on behind it.
    screens.revive->buttons.ReviveButton->Press();
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(popup().PopupActivation());
    EXPECT_EQ(popup().popupTitle_TMP->text(), "Alert");
    EXPECT_EQ(popup().bodyText_TMP->text(), "Watch a video to revive and continue playing");
    const float before = screens.revive->reviveSlider->value();
    // The time scale is 0 here, yet the slider must still fall, so the countdown cannot depend on
    // scaled time.
    world.Step();
    EXPECT_LT(screens.revive->reviveSlider->value(), before);

    popup().btn3->Press();
    EXPECT_EQ(ads->rewardedShown, 1);
    EXPECT_FALSE(popup().PopupActivation());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the street waits while the player watches";
    // Half a second of watching must change nothing: the revival hangs on the reward being paid,
    // not on the video having been opened.
    world.Advance(0.5f);
    EXPECT_EQ(ear->revives, 0);
    EXPECT_TRUE(health->stats.isDead);

    ads->FinishRewarded();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(ear->revives, 1);
    EXPECT_EQ(health->stats.health, 100);
    EXPECT_FALSE(health->stats.isDead);
    EXPECT_TRUE(screens.revive->revived);
    world.Advance(0.5f);
    // Checked half a second after the clock restarts, so a revival that moved or dropped the
    // player would show by then.
    EXPECT_NEAR(Vector3::Distance(player->transform().position(), fellAt), 0.0f, 1e-3f);
    EXPECT_EQ(ear->deaths, 0);
}

// Closing the video before it pays must not leave the player lying there with no menu.
TEST_F(ReviveTest, AVideoClosedBeforeItPaysEndsInDeath) {
    Build(true);
    Fall();
    screens.revive->buttons.ReviveButton->Press();
    popup().btn3->Press();
    ASSERT_EQ(ads->rewardedShown, 1);
    ads->CloseRewardedEarly();
    world.Advance(0.5f);
    EXPECT_EQ(ear->revives, 0);
    EXPECT_EQ(ear->deaths, 1);
    // The clock must be running again before the announcement, so that what follows a death is not
    // frozen.
    EXPECT_EQ(ear->timeScaleAtDeath, 1.0f);
}

TEST_F(ReviveTest, TheCountdownShowsWholeSecondsAndItsEndIsDeath) {
    Build(true);
    Fall();
    Slider& slider = *screens.revive->reviveSlider;
    // Half a step above 4, so that one fixed step d leaves 4 - d/2. Shown in whole seconds that is
    // 3, with no risk of landing exactly on the boundary.
    slider.SetValueWithoutNotify(4.0f + 0.5f * Time::fixedDeltaTime());
    world.Step();
    EXPECT_EQ(screens.revive->countDownText->text(), "3");

    while (slider.value() > 0.0f && ear->deaths == 0) world.Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(ear->deaths, 0) << "death comes after the short wait";
    // Together the two waits bracket the delay: nothing yet after 0.2 s, and death by 0.35 s.
    world.Advance(0.2f);
    EXPECT_EQ(ear->deaths, 0);
    world.Advance(0.15f);
    EXPECT_EQ(ear->deaths, 1);
    EXPECT_EQ(ear->timeScaleAtDeath, 1.0f);
    // A finished countdown must not fire again, so the count still has to be 1 a second later.
    world.Advance(1.0f);
    EXPECT_EQ(ear->deaths, 1);
}

TEST_F(ReviveTest, TheCountdownRunningOutBehindTheAdvertisementTakesNothingAway) {
    Build(true);
    Fall();
    screens.revive->buttons.ReviveButton->Press();
    popup().btn3->Press();
    // Leaves a tenth of a second on the countdown and then waits a whole second, so it is certain
    // to run out while the video is open.
    screens.revive->reviveSlider->SetValueWithoutNotify(0.1f);
    world.Advance(1.0f);
    EXPECT_EQ(ear->deaths, 0);
    ads->FinishRewarded();
    EXPECT_EQ(ear->revives, 1);
    EXPECT_FALSE(health->stats.isDead);
}

TEST_F(ReviveTest, DieOnThePanelOrInTheBoxEndsPlayOnce) {
    for (bool inBox : {false, true}) {
        SCOPED_TRACE(inBox ? "Die in the box" : "Die on the panel");
        Build(true);
        Fall();
        if (inBox) {
            screens.revive->buttons.ReviveButton->Press();
            popup().btn2->Press();
        } else {
            screens.revive->buttons.DieButton->Press();
        }
        EXPECT_FALSE(PanelShown());
        world.Advance(0.35f);
        EXPECT_EQ(ear->deaths, 1);
        EXPECT_EQ(ear->timeScaleAtDeath, 1.0f);
        EXPECT_EQ(ads->rewardedShown, 0);
        EXPECT_EQ(ear->revives, 0);
        // Replaces the scene so that the first round's player, screens and listener are gone
        // before the next Build.
        world.Build("Empty", [](Scene&) {});
    }
}

TEST_F(ReviveTest, ARevivedPlayerWhoFallsAgainGetsTheWholeCountdown) {
    Build(true);
    // Read before the fall, while the countdown has not started to run.
    const float full = screens.revive->reviveSlider->value();
    Fall();
    // Leaves half a second, so that a second fall which carried on from here would end in death
    // within the full second waited below.
    screens.revive->reviveSlider->SetValueWithoutNotify(0.5f);
    screens.revive->buttons.ReviveButton->Press();
    popup().btn3->Press();
    ads->FinishRewarded();
    world.Advance(0.5f);

    Fall();
    EXPECT_TRUE(PanelShown());
    // The step inside Fall may already have taken a little off, hence the margin of 0.1.
    EXPECT_GT(screens.revive->reviveSlider->value(), full - 0.1f);
    world.Advance(1.0f);
    EXPECT_EQ(ear->deaths, 0);
}

TEST_F(ReviveTest, WithoutAReadyAdvertisementThePlayerDiesAtOnce) {
    Build(true);
    // Changed after Build but before the fall, so readiness must be looked up when the player
    // falls. Death then comes within Fall's single step, without the short wait of the other
    // endings.
    ads->rewardedReady = false;
    Fall();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(ear->deaths, 1);
}

TEST_F(ReviveTest, WithoutAReviveScreenInTheSceneTheFallEndsPlayEvenWithAnAdReady) {
    Build(true);
    Destroy(screens.revive->gameObject());
    // Lets the removal take effect before the hit. The screen is gone after this, so PanelShown
    // must not be used in this test.
    world.Step();
    Fall();
    EXPECT_EQ(ear->deaths, 1);
}

TEST_F(ReviveTest, AnAdsManagerGoneBeforeReviveLeavesOnlyDie) {
    Build(true);
    Fall();
    // The offer is already on screen at this point, so pressing Revive has to look for the
    // advertisement again and not trust what was found at the fall.
    Destroy(ads->gameObject());
    world.Step();
    screens.revive->buttons.ReviveButton->Press();
    ASSERT_TRUE(popup().PopupActivation());
    EXPECT_EQ(popup().bodyText_TMP->text(), "No Ad Available try connecting to internet");
    // The single button left on offer is btn1, which here means dying; btn3, which starts the
    // video in the other tests, is hidden.
    EXPECT_TRUE(popup().btn1->gameObject().activeInHierarchy());
    EXPECT_FALSE(popup().btn3->gameObject().activeInHierarchy());
    popup().btn1->Press();
    world.Advance(0.35f);
    EXPECT_EQ(ear->deaths, 1);
}

}  // namespace
}  // namespace rp
