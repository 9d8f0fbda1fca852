#pragma once

#include <memory>
#include <string>
#include <vector>

#include "packages/ads/AdFormat.h"
#include "packages/ads/AdSettings.h"
#include "packages/ads/PrimaryAd.h"

namespace rp {

/// The simulated primary ad network: every format, answered after the settings' latency and
/// filled at their rate, with house advertisements for creatives. Time is the real time the
/// owner passes to Tick, so a run of fixed frames gets the same answers on every machine.
class PrimaryAdNetwork {
public:
    PrimaryAdNetwork(const AdSettings& settings, AdShowTimes times) : settings_(settings), times_(times) {}

    /// Asks for `ad` to be filled; it answers through its handlers on a later Tick. A new
    /// request for an ad in flight restarts its wait.
    void Load(const std::shared_ptr<PrimaryAd>& ad, AdRequest request);
    /// Puts a loaded full-screen ad on screen, or makes a banner visible (once loaded). A
    /// full-screen ad that cannot show answers through onFailedToShow (not loaded, another ad on
    /// screen).
    void Show(const std::shared_ptr<PrimaryAd>& ad);
    /// The player tapped a visible banner.
    void TapBanner(const std::shared_ptr<PrimaryAd>& ad);

    /// Answers the requests and runs the countdowns due by `realNow` (seconds).
    void Tick(double realNow);

    /// The full-screen ad on screen, or null.
    const PrimaryAd* showing() const { return showing_.get(); }
    /// Seconds it has been up.
    double shownFor() const { return showing_ ? now_ - shownAt_ : 0.0; }
    /// The close button is offered: at once on a rewarded ad (closing early forfeits the reward),
    /// after the close delay otherwise.
    bool CloseOffered() const;
    /// The close button: closes the ad on screen; false when no button is offered.
    bool Close();
    const AdShowTimes& times() const { return times_; }

private:
    struct Pending {
        std::weak_ptr<PrimaryAd> ad;
        double due;
    };
    void Answer(const std::shared_ptr<PrimaryAd>& ad);

    const AdSettings& settings_;
    AdShowTimes times_;
    std::vector<Pending> pending_;
    std::shared_ptr<PrimaryAd> showing_;
    double shownAt_ = 0.0;
    double now_ = 0.0;
    bool rewardPaid_ = false;
    AdFill fill_;
};

}  // namespace rp
