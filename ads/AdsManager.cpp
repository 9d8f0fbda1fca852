/*
 * Decides when the adverts of two networks are requested, shown and replaced. Start settles
 * consent, Initialize schedules the first loads, and from then on Update drives both networks and
 * the queue of delayed retries. Callbacks set on the primary network's ad objects feed results
 * back into the retry waits, analytics and rewards, while the second network, the fallback for
 * interstitials and rewarded videos, reports through the listener overrides by placement id. The
 * two outcome callbacks of a rewarded video are shared by both networks, so whichever one shows
 * the video settles them.
 */
#include "ads/AdsManager.h"

#include <algorithm>

#include "core/PreferenceKeys.h"
#include "core/SingleInstance.h"
#include "packages/analytics/Analytics.h"
#include "platform/app/Debug.h"
#include "platform/app/Screen.h"
#include "platform/app/Trace.h"
#include "platform/app/WebOpener.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "ui/GenericPopup.h"

namespace rp {

namespace {
constexpr const char* kShown = "shown";
constexpr const char* kClicked = "clicked";
constexpr const char* kFailedToShow = "failed_to_show";
constexpr const char* kBanner = "banner";
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewardedVideo = "rewarded_video";
constexpr const char* kOfferWall = "offer_wall";
}  // namespace

StaticRef<AdsManager> AdsManager::Instance;

// Both networks are built from settings_, not from the parameter, which has been moved from by
// then. This relies on settings_ being declared before them in the class.
AdsManager::AdsManager(AdSettings settings, AdShowTimes times)
    : settings_(std::move(settings)), primary_(settings_, times), second_(settings_, times) {}

AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
    // A second copy keeps running its own start-up but is not the one others reach.
    if (!Instance) {
        Instance = this;
        AdsService::Instance = this;
        // Initialize may load another scene later; the manager, its ads and its queued retries
        // have to outlive that change.
        DontDestroyOnLoad(gameObject());
    }
}

void AdsManager::OnDestroy() {
    // Compared before ReleaseInstance is handed Instance. A second copy being destroyed fails the
    // test and leaves the service pointer to the first one alone.
    if (Instance.get() == this) AdsService::Instance.reset();
    ReleaseInstance(Instance, *this);
}

// There are three ways on: without the consent step the ads start at once, an earlier answer is
// replayed, and otherwise the canvas opens and nothing is initialised until one of its answers
// arrives.
void AdsManager::Start() {
    if (!useConsent) {
        Initialize();
        return;
    }
    // The preference holds the text "False" once the question has been answered; anything else
    // counts as not asked yet.
    if (PlayerPrefs::GetString(PrefKey::FirstTime) == "False") {
        if (PlayerPrefs::GetString(PrefKey::Consent) == "True") {
            // The replay uses the same handler as the button, so it writes the same preferences
            // again and traces a "consent" event on this start too.
            OnAcceptConsent();
        } else {
            OnDeclineConsent();
        }
        return;
    }
    if (SceneObject* canvas = consentCanvas.get()) canvas->SetActive(true);
    Trace::Event("consent_asked", {});
}

// The answer is stored before Initialize runs, because Request() reads it back from the
// preferences to choose between personalised and non-personalised ads.
void AdsManager::OnAcceptConsent() {
    PlayerPrefs::SetString(PrefKey::Consent, "True");
    PlayerPrefs::SetString(PrefKey::FirstTime, "False");
    if (SceneObject* canvas = consentCanvas.get()) canvas->SetActive(false);
    Trace::Event("consent", {{"answer", "accept"}});
    Initialize();
}

// Declining still initialises the ads. With useConsent on, the stored "False" makes each later
// request non-personalised.
void AdsManager::OnDeclineConsent() {
    PlayerPrefs::SetString(PrefKey::Consent, "False");
    PlayerPrefs::SetString(PrefKey::FirstTime, "False");
    if (SceneObject* canvas = consentCanvas.get()) canvas->SetActive(false);
    Trace::Event("consent", {{"answer", "decline"}});
    Initialize();
}

void AdsManager::OnClickPrivacyPolicyBtn() { WebOpener::Open(settings_.privacyPolicyLink); }

void AdsManager::Initialize() {
    // A replayed answer and a button press both land here; the ads are set up once.
    if (initialized_) return;
    initialized_ = true;
    Debug::Log("Ads: initialised ({} requests{})", Request().personalised ? "personalised" : "non-personalised",
               isChildDirected ? ", general audience" : "");
    AnalyticsSettings analytics;
    // A declined consent leaves nothing on the events that tells this player from another.
    if (Request().personalised) {
        analytics.installId = PlayerPrefs::GetString(PrefKey::AnalyticsInstallId);
        if (analytics.installId.empty()) {
            // Two draws, each padded to eight hex digits, make a 16-digit id: 255 and 4096 give
            // "000000ff00001000". It is stored, so later starts find it and keep it.
            analytics.installId = fmt::format("{:08x}{:08x}", static_cast<unsigned>(Random::Range(0, 0x7fffffff)),
                                              static_cast<unsigned>(Random::Range(0, 0x7fffffff)));
            PlayerPrefs::SetString(PrefKey::AnalyticsInstallId, analytics.installId);
        }
    }
    Analytics::Initialize(analytics);
    Invoke("LoadAllAds", 2.0f, [this] { LoadAllAds(); });
    // Has to come after the loading at 2 s, since ShowBanner does nothing while there is no banner
    // object.
    Invoke("ShowBanner", 3.0f, [this] { ShowBanner(); });
    if (loadScene) Invoke("LoadNextScene", 6.0f, [] { SceneManager::LoadScene(1); });
}

void AdsManager::Update() {
    // Only a change of focus is passed on. foreground_ begins as true, so starting in focus
    // reports nothing.
    if (Screen::focused() != foreground_) {
        foreground_ = Screen::focused();
        OnAppStateChanged(foreground_);
    }
    const double now = Time::realtimeSinceStartup();
    primary_.Tick(now);
    second_.Tick(now);
    // Due actions are moved out of the queue before any of them runs: a load that fails may call
    // RetryLater, which appends to later_ and would disturb the vector while it is being walked.
    // At 10.0 s an entry due at 9.8 runs and one due at 10.4 stays.
    std::vector<Later> due;
    std::erase_if(later_, [&](Later& l) {
        if (l.due > now) return false;
        due.push_back(std::move(l));
        return true;
    });
    for (Later& l : due) l.action();
}

// The due time uses the same clock as Update, which runs the action on the first frame at or past
// it. A third failure in a row at 20 s waits 4 s, so the load is due at 24 s.
void AdsManager::RetryLater(AdRetry& retry, std::function<void()> load) {
    const float delay = retry.NextDelay();
    Debug::Log("Ads: asking again in {} s", delay);
    later_.push_back({Time::realtimeSinceStartup() + delay, std::move(load)});
}

// The match is exact and in lower case, unlike the "True" of the consent preferences.
bool AdsManager::AdsRemoved() const { return PlayerPrefs::GetString(PrefKey::RemoveAds) == "true"; }

AdRequest AdsManager::Request() const {
    AdRequest r;
    // Read afresh for each request, so a new answer applies from the next load on. With useConsent
    // off the stored answer doesn't matter and the result is true.
    r.personalised = PlayerPrefs::GetString(PrefKey::Consent) == "True" || !useConsent;
    r.generalAudience = isChildDirected;
    return r;
}

// Returns a reference to one of its arguments, so both must outlive the use of the result; the
// callers pass members of settings_.
const std::string& AdsManager::Unit(const std::string& live, const std::string& test) const {
    return isTestMode ? test : live;
}

void AdsManager::SubscribeRevenue(PrimaryAd& ad) {
    // The unit id is copied into the callback, which therefore needs neither the ad nor the
    // manager when a payment is reported.
    ad.onPaid = [unit = ad.unitId()](const std::string& currency, double value) {
        Analytics::AdRevenue(unit, currency, value);
    };
}

void AdsManager::LoadAllAds() {
    RequestBanner();
    LoadInterstitial();
    RequestLargeBanner();
    LoadRewarded();
    LoadAppOpen();
    // Shows something only if the ad was already filled during the load above. Otherwise the first
    // chance is the next return to the foreground.
    ShowAppOpen();
}

// Each request, retries included, builds a new ad object and replaces the old one. The callbacks
// are set before Load so that no answer can be missed, and they reach the ad through bannerView_:
// capturing the shared pointer would make the ad own itself.
void AdsManager::RequestBanner() {
    if (AdsRemoved()) return;
    const PrimaryAdUnits& u = settings_.primary;
    bannerView_ = std::make_shared<PrimaryAd>(AdFormat::Banner, Unit(u.bannerId, u.testBannerId));
    PrimaryAd& ad = *bannerView_;
    SubscribeRevenue(ad);
    ad.onLoaded = [this] {
        bannerRetry_.Succeeded();
        Analytics::AdEvent(kShown, kBanner, settings_.primary.label, bannerView_->unitId());
    };
    ad.onOpening = [this] { Analytics::AdEvent(kClicked, kBanner, settings_.primary.label, bannerView_->unitId()); };
    ad.onFailedToLoad = [this](const std::string&) { RetryLater(bannerRetry_, [this] { RequestBanner(); }); };
    // The banner stays out of sight until its three seconds are up.
    ad.SetHidden(true);
    primary_.Load(bannerView_, Request());
}

void AdsManager::ShowBanner() {
    // Null before the first request, and when ads were already removed by then.
    if (bannerView_) primary_.Show(bannerView_);
}

void AdsManager::HideBanner() {
    if (bannerView_) bannerView_->SetHidden(true);
}

void AdsManager::TapBanner() { primary_.TapBanner(bannerView_); }

void AdsManager::RequestLargeBanner() {
    if (AdsRemoved()) return;
    const PrimaryAdUnits& u = settings_.primary;
    largeBannerView_ = std::make_shared<PrimaryAd>(AdFormat::MediumRectangle, Unit(u.largeBannerId, u.testBannerId));
    PrimaryAd& ad = *largeBannerView_;
    ad.onLoaded = [this] { largeBannerRetry_.Succeeded(); };
    ad.onFailedToLoad = [this](const std::string&) {
        // The medium rectangle is reported to analytics under the offer wall format.
        Analytics::AdEvent(kFailedToShow, kOfferWall, settings_.primary.label, largeBannerView_->unitId());
        RetryLater(largeBannerRetry_, [this] { RequestLargeBanner(); });
    };
    ad.SetHidden(true);
    primary_.Load(largeBannerView_, Request());
}

void AdsManager::ShowLargeBanner() {
    if (largeBannerView_) primary_.Show(largeBannerView_);
    // Without a view there is no ad object to ask for its unit, so the configured live id stands
    // in.
    const std::string& unit = largeBannerView_ ? largeBannerView_->unitId() : settings_.primary.largeBannerId;
    Analytics::AdEvent(kShown, kOfferWall, settings_.primary.label, unit);
}

void AdsManager::HideLargeBanner() {
    if (!largeBannerView_) return;
    largeBannerView_->SetHidden(true);
    // A hidden rectangle is replaced at once, so the next screen gets a fresh ad. If ads have been
    // removed meanwhile, the request returns early and the old view stays, hidden.
    RequestLargeBanner();
}

// Replaces the current interstitial with a new object. Whether ads were removed is checked in
// ShowInterstitial, not here.
void AdsManager::LoadInterstitial() {
    const PrimaryAdUnits& u = settings_.primary;
    interstitial_ = std::make_shared<PrimaryAd>(AdFormat::Interstitial, Unit(u.interId, u.testInterId));
    PrimaryAd& ad = *interstitial_;
    ad.onLoaded = [this] { interRetry_.Succeeded(); };
    ad.onFailedToLoad = [this](const std::string&) {
        Analytics::AdEvent(kFailedToShow, kInterstitial, settings_.primary.label, interstitial_->unitId());
        RetryLater(interRetry_, [this] { LoadInterstitial(); });
    };
    SubscribeRevenue(ad);
    primary_.Load(interstitial_, Request());
}

// The primary network goes first, then a ready placement of the second one. With neither, nothing
// is shown this time and a load is started for a later call.
void AdsManager::ShowInterstitial() {
    if (AdsRemoved()) return;
    Trace::Event("interstitial_asked", {{"ready", interstitial_ && interstitial_->IsLoaded()}});
    if (interstitial_ && interstitial_->IsLoaded()) {
        primary_.Show(interstitial_);
        // Sent before LoadInterstitial, which makes interstitial_ point to the next ad.
        Analytics::AdEvent(kShown, kInterstitial, settings_.primary.label, interstitial_->unitId());
        LoadInterstitial();
    } else if (isReadyInter) {
        second_.Show(settings_.second.interId, *this);
    } else if (!interstitial_ || !interstitial_->loading()) {
        // One in flight already answers soon; a second request would only restart its wait.
        LoadInterstitial();
    }
}

void AdsManager::LoadRewarded() {
    const PrimaryAdUnits& u = settings_.primary;
    rewardedAd_ = std::make_shared<PrimaryAd>(AdFormat::Rewarded, Unit(u.rewardedId, u.testRewardedId));
    PrimaryAd& ad = *rewardedAd_;
    ad.onLoaded = [this] { rewardedRetry_.Succeeded(); };
    ad.onFailedToLoad = [this](const std::string&) {
        Analytics::AdEvent(kFailedToShow, kRewardedVideo, settings_.primary.label, rewardedAd_->unitId());
        RetryLater(rewardedRetry_, [this] { LoadRewarded(); });
    };
    ad.onRewardEarned = [this] { RunPendingReward(); };
    ad.onClosed = [this] {
        // If the reward was earned, RunPendingReward has already cleared unpaidCallBack and this
        // does nothing. Otherwise closing counts as unpaid.
        RunUnpaid();
        // The same object is loaded again, so the callbacks set above stay in force.
        primary_.Load(rewardedAd_, Request());
    };
    SubscribeRevenue(ad);
    primary_.Load(rewardedAd_, Request());
}

// Both members are emptied before the callback runs, because it may call ShowRewarded again and
// store a new pair that must not be wiped afterwards. The explicit nullptr is needed as a
// moved-from std::function has no specified content.
void AdsManager::RunPendingReward() {
    std::function<void()> callback = std::move(successCallBack);
    successCallBack = nullptr;
    unpaidCallBack = nullptr;
    Trace::Event("reward", {{"paid", static_cast<bool>(callback)}});
    if (callback) callback();
}

// A video closed before it paid, or none to show: whoever waits on the reward hears so once.
void AdsManager::RunUnpaid() {
    std::function<void()> callback = std::move(unpaidCallBack);
    unpaidCallBack = nullptr;
    if (!callback) return;
    // Cleared before the call for the same reason as in RunPendingReward: the callback may start
    // another video and store new callbacks.
    successCallBack = nullptr;
    Trace::Event("reward", {{"paid", false}});
    callback();
}

// Removed ads are not consulted here, so rewarded videos stay on offer to players who bought the
// others away.
void AdsManager::ShowRewarded(std::function<void()> _successCallBack, std::function<void()> unpaid) {
    if (rewardedAd_ && rewardedAd_->IsLoaded()) {
        Analytics::AdEvent(kShown, kRewardedVideo, settings_.primary.label, rewardedAd_->unitId());
        // Stored before Show, so they are in place whenever the network reports the reward or the
        // closing.
        successCallBack = std::move(_successCallBack);
        unpaidCallBack = std::move(unpaid);
        primary_.Show(rewardedAd_);
        return;
    }
    if (isReadyRewarded) {
        successCallBack = std::move(_successCallBack);
        unpaidCallBack = std::move(unpaid);
        second_.Show(settings_.second.rewardedId, *this);
    } else {
        Debug::Log("Ads: no rewarded video to show");
        if (showNoAdPopup)
            showNoAdPopup();
        else if (GenericPopup* popup = GenericPopup::Instance.get())
            popup->ShowOneButtonPopup(kNoAdTitle, kNoAdBody, kNoAdButton, nullptr);
        // A load already in flight is left to finish, as with the interstitial.
        if (!rewardedAd_ || !rewardedAd_->loading()) LoadRewarded();
        // In this branch the parameter was not moved into the member, so it is still valid and is
        // called directly.
        if (unpaid) unpaid();
    }
    // Reached only when the primary network had no video. It asks the second network for one, and
    // OnPlacementLoaded raises isReadyRewarded once it arrives.
    second_.Load(settings_.second.rewardedId, *this, Request());
}

bool AdsManager::IsRewardedAvailable() const { return (rewardedAd_ && rewardedAd_->IsLoaded()) || isReadyRewarded; }

void AdsManager::LoadAppOpen() {
    // Until the first app-open request, OnAppStateChanged ignores focus changes.
    appStateRegistered_ = true;
    const PrimaryAdUnits& u = settings_.primary;
    auto ad = std::make_shared<PrimaryAd>(AdFormat::AppOpen, Unit(u.appOpenId, u.testAppOpenId));
    // The callback is stored inside the ad, so a shared pointer there would keep the ad alive
    // forever. pendingAppOpen_ owns it while it loads, and openAdd_ is set only on success, so a
    // non-null openAdd_ means a filled ad.
    std::weak_ptr<PrimaryAd> weak = ad;
    ad->onLoaded = [this, weak] { openAdd_ = weak.lock(); };
    ad->onFailedToLoad = [](const std::string& message) {
        Debug::Log("Failed to load the ad. (reason: {0})", message);
    };
    pendingAppOpen_ = ad;
    primary_.Load(ad, Request());
}

void AdsManager::OnAppStateChanged(bool foreground) {
    if (!appStateRegistered_) return;
    Debug::Log("App State is {}", foreground ? "Foreground" : "Background");
    if (foreground) ShowAppOpen();
}

void AdsManager::ShowAppOpen() {
    // Focus can return while an app-open ad is still on screen; the flag keeps that from showing
    // it a second time.
    if (!openAdd_ || isShowingAd) return;
    PrimaryAd& ad = *openAdd_;
    ad.onOpening = [this] {
        Debug::Log("Displayed app open ad");
        isShowingAd = true;
    };
    ad.onClosed = [this] {
        Debug::Log("Closed app open ad");
        // A shown ad is used up: dropping it keeps ShowAppOpen idle until the replacement
        // requested below has loaded.
        openAdd_.reset();
        isShowingAd = false;
        LoadAppOpen();
    };
    ad.onFailedToShow = [this](const std::string& message) {
        Debug::Log("Failed to present the ad (reason: {0})", message);
        openAdd_.reset();
        LoadAppOpen();
    };
    ad.onImpression = [] { Debug::Log("Recorded ad impression"); };
    ad.onPaid = [](const std::string& currency, double value) {
        Debug::Log("Received paid event. (currency: {0}, value: {1}", currency, value);
    };
    primary_.Show(openAdd_);
}

// The second network has no ad objects here, only placement ids, so these two flags stand for
// "loaded" in the show methods.
void AdsManager::OnPlacementLoaded(const std::string& placementId) {
    if (placementId == settings_.second.interId) isReadyInter = true;
    if (placementId == settings_.second.rewardedId) isReadyRewarded = true;
}

void AdsManager::OnShowStart(const std::string& placementId) {
    // Any placement other than the rewarded one is reported as an interstitial.
    const bool rewarded = placementId == settings_.second.rewardedId;
    Analytics::AdEvent(kShown, rewarded ? kRewardedVideo : kInterstitial, settings_.second.label, placementId);
}

void AdsManager::OnShowComplete(const std::string& placementId, ShowCompletionState state) {
    const bool inter = placementId == settings_.second.interId;
    if ((inter && state == ShowCompletionState::Skipped) || state == ShowCompletionState::Completed) {
        isReadyInter = false;
    }
    if (placementId == settings_.second.rewardedId) {
        // Only a video watched to completion pays; any other ending, such as a skip, goes to the
        // unpaid callback.
        if (state == ShowCompletionState::Completed)
            RunPendingReward();
        else
            RunUnpaid();
        isReadyRewarded = false;
    }
}

void AdsManager::OnPlacementFailedToLoad(const std::string&, const std::string&) {}
void AdsManager::OnShowFailure(const std::string&, const std::string&) {}
void AdsManager::OnShowClick(const std::string&) {}

}  // namespace rp
