/*
 * Checks the timed interstitial of the gameplay scene and the overlay that hides itself, both by
 * stopping the clock just before and just after a deadline. TimedFixture stores an accepted
 * consent before Start, so ads load without a question, and then builds the countdown panel with
 * its three figures by hand. The interstitial tests rely on the fixture's close helper, which
 * itself lets about 3 s pass.
 */
#include <gtest/gtest.h>

#include "ads/ad_after_180_sec.h"
#include "ads/loading_off.h"
#include "core/PreferenceKeys.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/ads/AdsFixture.h"

namespace rp::test {
namespace {

// The gameplay scene's countdown panel, with the manager already past consent.
struct TimedFixture : AdsFixture {
    TimedFixture() {
        PlayerPrefs::SetString(PrefKey::FirstTime, "False");
        PlayerPrefs::SetString(PrefKey::Consent, "True");
        Start();
        SceneObject& holder = SceneObject::Create("TimedAds");
        timed = &holder.AddComponent<ad_after_180_sec>();
        panel = &SceneObject::Create("Panel", &holder.transform());
        panel->SetActive(false);
        timed->panel_ads = panel;
        // The loop runs over the addresses of the three fields, so assigning through the pointer
        // fills them in. As children of the panel, the figures are hidden and shown with it.
        for (auto* f : {&timed->f3f, &timed->f2f, &timed->f1f})
            *f = &SceneObject::Create("Figure", &panel->transform());
        world.Step();
    }
    ad_after_180_sec* timed = nullptr;
    SceneObject* panel = nullptr;
};

TEST(TimedInterstitial, CountsDownAt252SecondsThenEvery250) {
    TimedFixture f;
    f.world.Advance(251.8f);
    EXPECT_FALSE(f.world.LogContains("ads_loading_180sec"));
    f.world.Advance(0.4f);
    EXPECT_TRUE(f.world.LogContains("ads_loading_180sec"));
    EXPECT_TRUE(f.panel->activeSelf());
    f.world.Advance(2.0f);
    EXPECT_TRUE(f.timed->f2f->activeSelf());
    EXPECT_FALSE(f.timed->f3f->activeSelf());
    f.world.Advance(2.0f);
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_EQ(f.InterstitialsShown(), 1);
    f.CloseWhenOffered();

    // The clock now stands at about 256 + 3 s, so this ends near 509 s. A second countdown opening
    // at 502 s and lasting about 4 s is over by then.
    f.world.Advance(250.0f);
    EXPECT_EQ(f.InterstitialsShown(), 2);
}

TEST(TimedInterstitial, TheCrossShowsOneInterstitialNotTwo) {
    TimedFixture f;
    // Inside the countdown, which opens at 252 s and ends at about 256 s.
    f.world.Advance(253.0f);
    ASSERT_TRUE(f.panel->activeSelf());
    f.timed->cross_btn();
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_EQ(f.InterstitialsShown(), 1);
    f.CloseWhenOffered();
    // Outlasts the rest of the interrupted countdown, which would show its own interstitial here
    // if the cross had not cancelled it.
    f.world.Advance(5.0f);
    EXPECT_EQ(f.InterstitialsShown(), 1);
    // The next round is armed afresh and ends in its own interstitial.
    f.world.Advance(250.0f);
    EXPECT_EQ(f.InterstitialsShown(), 2);
}

TEST(LoadingOff, TheOverlayGoesAfterFiveSeconds) {
    TestWorld world(0.1f);
    SceneObject* overlay = nullptr;
    world.Build("Loading", [&](Scene&) {
        overlay = &SceneObject::Create("Overlay");
        overlay->AddComponent<loading_off>();
    });
    world.Advance(4.8f);
    EXPECT_TRUE(overlay->activeSelf());
    world.Advance(0.4f);
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
}  // namespace rp::test
