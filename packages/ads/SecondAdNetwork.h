#pragma once

#include <string>
#include <vector>

#include "packages/ads/AdFormat.h"
#include "packages/ads/AdSettings.h"

namespace rp {

/// How a shown placement ended.
enum class ShowCompletionState { Skipped, Completed, Unknown };

/// What the second network reports about loads and shows.
class SecondAdListener {
public:
    virtual ~SecondAdListener() = default;
    virtual void OnPlacementLoaded(const std::string& placementId) = 0;
    virtual void OnPlacementFailedToLoad(const std::string& placementId, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
    virtual void OnShowFailure(const std::string& placementId, const std::string& message) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
};

/// The simulated second ad network: placements loaded and shown by identifier, each answer going
/// to the listener given with the call. The rewarded placement pays when its countdown runs out;
/// the other placements complete when closed after the close delay.
class SecondAdNetwork {
public:
    SecondAdNetwork(const AdSettings& settings, AdShowTimes times) : settings_(settings), times_(times) {}

    void Load(const std::string& placementId, SecondAdListener& listener, AdRequest request);
    void Show(const std::string& placementId, SecondAdListener& listener);
    void Tick(double realNow);

    /// The placement on screen, empty for none.
    const std::string& showing() const { return showing_; }
    bool rewardedShowing() const { return !showing_.empty() && showing_ == settings_.second.rewardedId; }
    double shownFor() const { return showing_.empty() ? 0.0 : now_ - shownAt_; }
    bool CloseOffered() const;
    /// The close button: ends the show, completed once its time is up, skipped before.
    bool Close();
    const AdShowTimes& times() const { return times_; }

private:
    struct Pending {
        std::string placementId;
        SecondAdListener* listener;
        double due;
    };
    bool Loaded(const std::string& placementId) const;

    const AdSettings& settings_;
    AdShowTimes times_;
    std::vector<Pending> pending_;
    std::vector<std::string> loaded_;
    std::string showing_;
    SecondAdListener* showListener_ = nullptr;
    double shownAt_ = 0.0;
    double now_ = 0.0;
    AdFill fill_;
};

}  // namespace rp
