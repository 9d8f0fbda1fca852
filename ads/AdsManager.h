#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdRetry.h"
#include "core/StaticRef.h"
#include "packages/ads/AdSettings.h"
#include "packages/ads/PrimaryAdNetwork.h"
#include "packages/ads/SecondAdNetwork.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/AdsService.h"

namespace rp {

class SceneObject;

/// Where the standard banner sits.
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// The one long-lived owner of every advertisement: consent at the first start, then the banners,
/// interstitials, rewarded videos and the app-open ad of both networks, and their analytics.
class AdsManager : public AdsService, private SecondAdListener {
public:
    static StaticRef<AdsManager> Instance;

    /// The no-ad popup's texts.
    static constexpr const char* kNoAdTitle = "Alert!";
    static constexpr const char* kNoAdBody = "Sorry no ad available check your internet connection and try again";
    static constexpr const char* kNoAdButton = "Ok";

    explicit AdsManager(AdSettings settings, AdShowTimes times = {});
    ~AdsManager() override;

    /// The top edge: the on-foot and driving controls fill the bottom of the screen.
    BannerPosition bannerPosition = BannerPosition::Top;
    bool isTestMode = false;
    bool isChildDirected = false;
    bool loadScene = true;
    bool useConsent = true;
    Ref<SceneObject> consentCanvas;
    /// Replaces the game's popup for the no-ad message (tests count it); unset, the popup shows it.
    std::function<void()> showNoAdPopup;

    bool isShowingAd = false;
    bool isReadyInter = false;
    bool isReadyRewarded = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowInterstitial() override;
    using AdsService::ShowRewarded;
    void ShowRewarded(std::function<void()> _successCallBack, std::function<void()> unpaid) override;
    bool IsRewardedAvailable() const override;
    void ShowLargeBanner();
    void HideLargeBanner();
    void HideBanner();
    void OnAcceptConsent();
    void OnDeclineConsent();
    void OnClickPrivacyPolicyBtn();
    /// The player tapped the standard banner.
    void TapBanner();
    /// The application came to the front (true) or went behind another window.
    void OnAppStateChanged(bool foreground);

    const AdSettings& settings() const { return settings_; }
    PrimaryAdNetwork& primary() { return primary_; }
    SecondAdNetwork& second() { return second_; }
    bool initialized() const { return initialized_; }
    /// The current ad objects (null before the first request or under "RemoveAds").
    const std::shared_ptr<PrimaryAd>& bannerView() const { return bannerView_; }
    const std::shared_ptr<PrimaryAd>& largeBannerView() const { return largeBannerView_; }
    const std::shared_ptr<PrimaryAd>& interstitial() const { return interstitial_; }
    const std::shared_ptr<PrimaryAd>& rewardedAd() const { return rewardedAd_; }
    const std::shared_ptr<PrimaryAd>& openAdd() const { return openAdd_; }

private:
    void Initialize();
    void LoadAllAds();
    void ShowBanner();
    void RequestBanner();
    void RequestLargeBanner();
    void LoadInterstitial();
    void LoadRewarded();
    void LoadAppOpen();
    void ShowAppOpen();
    void RunPendingReward();
    void RunUnpaid();

    bool AdsRemoved() const;
    AdRequest Request() const;
    const std::string& Unit(const std::string& live, const std::string& test) const;
    void SubscribeRevenue(PrimaryAd& ad);
    /// Asks again after the growing wait of `retry`.
    void RetryLater(AdRetry& retry, std::function<void()> load);

    void OnPlacementLoaded(const std::string& placementId) override;
    void OnPlacementFailedToLoad(const std::string& placementId, const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, ShowCompletionState state) override;
    void OnShowFailure(const std::string& placementId, const std::string& message) override;
    void OnShowClick(const std::string& placementId) override;

    struct Later {
        double due;
        std::function<void()> action;
    };

    AdSettings settings_;
    PrimaryAdNetwork primary_;
    SecondAdNetwork second_;
    bool initialized_ = false;
    bool appStateRegistered_ = false;
    bool foreground_ = true;
    std::function<void()> successCallBack;
    /// Runs when the video on show closes before it paid.
    std::function<void()> unpaidCallBack;
    std::shared_ptr<PrimaryAd> bannerView_, largeBannerView_, interstitial_, rewardedAd_, openAdd_;
    /// The app-open ad while it loads; it becomes openAdd once filled.
    std::shared_ptr<PrimaryAd> pendingAppOpen_;
    AdRetry bannerRetry_, largeBannerRetry_, interRetry_, rewardedRetry_;
    std::vector<Later> later_;
};

}  // namespace rp
