/*
 * Drives the ads manager through consent, start-up, each ad format and failing loads, in simulated
 * time. A test builds an AdsFixture, stores any preferences, calls Start, answers the consent
 * question unless the stored answer already does, and then advances the clock past the delay it is
 * interested in. Preferences have to be written before Start, because the manager acts on them as
 * the scene comes up. Results are read from the manager's ads, from what the two networks are
 * showing, from the analytics lines and from the log.
 */
#include <gtest/gtest.h>

#include "ads/loading_add.h"
#include "core/PreferenceKeys.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "tests/ads/AdsFixture.h"

namespace rp::test {
namespace {

// --- consent ---

struct ConsentCase {
    const char* name;
    bool accept;
    const char* stored;
};

class ConsentAnswer : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentAnswer, NothingIsRequestedBeforeTheAnswerAndTheAnswerIsStored) {
    AdsFixture f;
    f.Start();
    EXPECT_TRUE(f.consent->activeSelf());
    // Half a minute is far longer than the 3.5 s that loading takes after an answer, so the empty
    // results below come from the missing answer and not from a short wait.
    f.world.Advance(30.0f);
    EXPECT_FALSE(f.ads->initialized());
    EXPECT_EQ(f.ads->interstitial(), nullptr);
    EXPECT_EQ(f.ads->bannerView(), nullptr);
    EXPECT_EQ(Analytics::Current(), nullptr);

    GetParam().accept ? f.ads->OnAcceptConsent() : f.ads->OnDeclineConsent();
    EXPECT_FALSE(f.consent->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString(PrefKey::FirstTime), "False");
    EXPECT_EQ(PlayerPrefs::GetString(PrefKey::Consent), GetParam().stored);

    // Loading is the same either way; only what the requests may use differs.
    f.world.Advance(3.5f);
    ASSERT_NE(f.ads->interstitial(), nullptr);
    EXPECT_TRUE(f.ads->interstitial()->IsLoaded());
    EXPECT_TRUE(f.ads->IsRewardedAvailable());
    EXPECT_EQ(f.ads->interstitial()->personalised(), GetParam().accept);
    // The install event goes out only after an accepted consent; after a refusal there must be no
    // such line at all.
    EXPECT_EQ(f.Events({"\"install\""}) > 0, GetParam().accept);
}

INSTANTIATE_TEST_SUITE_P(Ads, ConsentAnswer,
                         ::testing::Values(ConsentCase{"Accept", true, "True"}, ConsentCase{"Decline", false, "False"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Consent, ALaterStartReplaysTheStoredAnswerWithoutAsking) {
    AdsFixture f;
    // "False" here means the question has been put before, so the stored Consent value is used and
    // the canvas stays hidden.
    PlayerPrefs::SetString(PrefKey::FirstTime, "False");
    PlayerPrefs::SetString(PrefKey::Consent, "False");
    f.Start();
    EXPECT_FALSE(f.consent->activeSelf());
    EXPECT_TRUE(f.ads->initialized());
    f.world.Advance(3.5f);
    ASSERT_NE(f.ads->rewardedAd(), nullptr);
    EXPECT_FALSE(f.ads->rewardedAd()->personalised());
    EXPECT_EQ(f.Events({"\"install\""}), 0);
}

TEST(StartUp, BannerAfterThreeSecondsAndTheNextSceneAfterSix) {
    AdsFixture f(AdsFixture::Settings(), /*loadScene=*/true);
    f.Start();
    f.ads->OnAcceptConsent();
    // The two advances straddle the six-second scene change: 5.8 s is still before it, and 5.8 +
    // 0.4 = 6.2 s is past it.
    f.world.Advance(5.8f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "StartUp");
    ASSERT_NE(f.ads->bannerView(), nullptr);
    EXPECT_TRUE(f.ads->bannerView()->visible());
    EXPECT_FALSE(f.ads->largeBannerView()->visible());
    f.world.Advance(0.4f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    // The manager outlives the start-up scene.
    ASSERT_TRUE(AdsManager::Instance);
    EXPECT_EQ(AdsManager::Instance.get(), f.ads);
}

TEST(Consent, PrivacyPolicyOpensOnlyAWebAddress) {
    AdSettings s = AdsFixture::Settings();
    // The settings are handed over directly, without the file parser and its own address check, so
    // it is the check made on opening that has to refuse this link.
    s.privacyPolicyLink = "file:///etc/passwd";
    AdsFixture f(s);
    f.Start();
    f.ads->OnClickPrivacyPolicyBtn();
    EXPECT_TRUE(f.world.LogContains("only http and https"));
    EXPECT_FALSE(f.world.LogContains("Open address"));
}

// --- "RemoveAds" ---

TEST(RemoveAds, NoBannersNorInterstitialsButRewardedStillPays) {
    AdsFixture f;
    PlayerPrefs::SetString(PrefKey::RemoveAds, "true");
    f.Start();
    f.ads->OnAcceptConsent();
    // Long enough for the banners to have appeared had they been wanted; at an earlier moment null
    // would prove nothing.
    f.world.Advance(4.0f);
    EXPECT_EQ(f.ads->bannerView(), nullptr);
    EXPECT_EQ(f.ads->largeBannerView(), nullptr);
    f.ads->ShowInterstitial();
    EXPECT_EQ(f.ads->primary().showing(), nullptr);
    EXPECT_EQ(f.InterstitialsShown(), 0);

    int rewards = 0;
    f.ads->ShowRewarded([&] { ++rewards; });
    f.world.Advance(5.5f);
    EXPECT_EQ(rewards, 1);
}

// --- rewarded ---

TEST(Rewarded, TheFirstClosedEarlyPaysNothingAndOnlyTheSecondCallbackRuns) {
    AdsFixture f;
    f.Start();
    f.ads->OnAcceptConsent();
    f.world.Advance(3.5f);
    int first = 0, second = 0;
    f.ads->ShowRewarded([&] { ++first; });
    f.world.Advance(2.0f);
    // A rewarded video can be closed during its countdown: 2 s in, with the reward due at 5 s.
    // Closing then gives up the reward.
    ASSERT_TRUE(f.ads->primary().Close());
    EXPECT_EQ(first, 0);
    // The closed video is loaded again.
    EXPECT_FALSE(f.ads->IsRewardedAvailable());
    f.world.Advance(1.5f);
    ASSERT_TRUE(f.ads->IsRewardedAvailable());

    f.ads->ShowRewarded([&] { ++second; });
    f.world.Advance(5.5f);
    // The first callback must have been dropped with its closed video, otherwise the second payout
    // would run it as well.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Staying on after the reward pays nothing more.
    f.world.Advance(5.0f);
    // The reward was paid when the countdown ended, with the video still on screen, so closing it
    // must not pay again.
    ASSERT_TRUE(f.ads->primary().Close());
    EXPECT_EQ(second, 1);
}

TEST(Rewarded, WithoutAVideoTheNoAdPopupAndTheSecondNetworkServesTheNext) {
    AdsFixture f;
    f.Start();
    f.ads->OnAcceptConsent();
    // Half a second is less than the 1 s a request takes, so neither network can have a video yet.
    f.world.Advance(0.5f);
    ASSERT_FALSE(f.ads->IsRewardedAvailable());
    int rewards = 0;
    f.ads->ShowRewarded([&] { ++rewards; });
    EXPECT_EQ(f.noAdPopups, 1);
    f.world.Advance(1.5f);
    EXPECT_TRUE(f.ads->isReadyRewarded);

    // The primary video is still loading: the second network's placement shows.
    f.ads->ShowRewarded([&] { ++rewards; });
    // "sr" is the second network's rewarded placement in the fixture's settings; "si" would be its
    // interstitial.
    EXPECT_EQ(f.ads->second().showing(), "sr");
    f.world.Advance(5.5f);
    ASSERT_TRUE(f.ads->second().Close());
    // Both calls passed a callback that adds one, so a total of 1 shows that the call which ended
    // in the popup never paid.
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(f.ads->isReadyRewarded);
}

// --- failures ---

TEST(NoNetwork, NothingIsAvailableAndFailedLoadsWaitLongerEachTime) {
    AdsFixture f(AdsFixture::Settings(AdSupply::None));
    f.Start();
    f.ads->OnAcceptConsent();
    f.world.Advance(200.0f);
    EXPECT_FALSE(f.ads->IsRewardedAvailable());
    f.ads->ShowInterstitial();
    EXPECT_EQ(f.ads->primary().showing(), nullptr);
    int rewards = 0;
    f.ads->ShowRewarded([&] { ++rewards; });
    EXPECT_EQ(f.noAdPopups, 1);

    // Four formats retry (banner, large banner, interstitial, rewarded); each format's waits grow
    // 1, 2, 4, ... 32, then stay at 60.
    std::vector<std::string> waits;
    for (const std::string& line : f.world.log()) {
        if (line.find("Ads: asking again in ") != std::string::npos) waits.push_back(line);
    }
    // The words before the number and the " s" after it keep "1" from matching a wait of 16 s, and
    // "2" from matching one of 32 s.
    auto count = [&](const char* seconds) {
        return std::count_if(waits.begin(), waits.end(), [&](const std::string& l) {
            return l.find(std::string("again in ") + seconds + " s") != std::string::npos;
        });
    };
    for (const char* s : {"1", "2", "4", "8", "16", "32"}) EXPECT_EQ(count(s), 4) << s;
    // The first failure comes at 3.1 s and each answer takes 1 s: the seventh failure, at 72.1 s,
    // starts the minute-long waits, and three of those fit before 200 s.
    EXPECT_EQ(count("60"), 4 * 3);
    // After 72.1 s the next failures fall at 133.1 s and 194.1 s, each 60 s of waiting plus 1 s
    // for the answer; the one after would come at 255.1 s. Six growing waits and three long ones
    // make 9 for each format.
    EXPECT_EQ(waits.size(), 4u * 9u);
    // One event for each of the nine failed loads; the ShowInterstitial call above, with nothing
    // loaded, adds none.
    EXPECT_EQ(f.Events({"\"action\":\"failed_to_show\"", "\"ad_type\":\"interstitial\""}), 9);
}

TEST(LargeBanner, ShowingIsReportedEvenWithoutABanner) {
    AdsFixture f;
    // With ads removed there is no large banner to show, yet the call still reports one, under the
    // ad type "offer_wall".
    PlayerPrefs::SetString(PrefKey::RemoveAds, "true");
    f.Start();
    f.ads->OnAcceptConsent();
    f.ads->ShowLargeBanner();
    EXPECT_EQ(f.Events({"\"action\":\"shown\"", "\"ad_type\":\"offer_wall\""}), 1);
}

TEST(LargeBanner, ALoadingScreenShowsItAndHidingAsksForAFreshOne) {
    AdsFixture f;
    f.Start();
    f.ads->OnAcceptConsent();
    f.world.Advance(3.5f);
    SceneObject& screen = SceneObject::Create("LoadingScreen");
    // The object is switched off before the component is added, so that switching it on and off
    // again is what shows and hides the banner.
    screen.SetActive(false);
    screen.AddComponent<loading_add>();
    screen.SetActive(true);
    // Kept to tell the old banner from its replacement. Once the screen is hidden it is only
    // compared by address, since the ad may be gone by then.
    const PrimaryAd* shown = f.ads->largeBannerView().get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->visible());
    screen.SetActive(false);
    ASSERT_NE(f.ads->largeBannerView().get(), shown);
    EXPECT_FALSE(f.ads->largeBannerView()->visible());
    f.world.Advance(1.5f);
    // Loaded again, and still out of sight until the next screen asks.
    EXPECT_TRUE(f.ads->largeBannerView()->IsLoaded());
    EXPECT_FALSE(f.ads->largeBannerView()->visible());
}

TEST(Interstitial, EachRequestShowsOneWhenLoadedAndAnotherIsLoaded) {
    AdsFixture f;
    f.Start();
    f.ads->OnAcceptConsent();
    f.world.Advance(3.5f);
    f.ads->ShowInterstitial();
    ASSERT_NE(f.ads->primary().showing(), nullptr);
    EXPECT_FALSE(f.ads->primary().CloseOffered());
    f.CloseWhenOffered();
    EXPECT_EQ(f.InterstitialsShown(), 1);
    // Closing starts the next load, and this second is exactly the fixture's request latency.
    f.world.Advance(1.0f);
    f.ads->ShowInterstitial();
    EXPECT_EQ(f.InterstitialsShown(), 2);
}

TEST(AppOpen, ShownWhenTheGameComesBackToTheFront) {
    AdsFixture f;
    f.Start();
    f.ads->OnAcceptConsent();
    f.world.Advance(3.5f);
    ASSERT_NE(f.ads->openAdd(), nullptr);
    // False stands for leaving the front and true for coming back to it; only the return may show
    // the ad.
    f.ads->OnAppStateChanged(false);
    EXPECT_EQ(f.ads->primary().showing(), nullptr);
    f.ads->OnAppStateChanged(true);
    EXPECT_TRUE(f.ads->isShowingAd);
    EXPECT_TRUE(f.world.LogContains("Displayed app open ad"));
    f.CloseWhenOffered();
    EXPECT_FALSE(f.ads->isShowingAd);
    // A shown app open ad is used up: closing it leaves none until the replacement has had its 1 s
    // to load.
    EXPECT_EQ(f.ads->openAdd(), nullptr);
    f.world.Advance(1.5f);
    EXPECT_NE(f.ads->openAdd(), nullptr);
}

}  // namespace
}  // namespace rp::test
