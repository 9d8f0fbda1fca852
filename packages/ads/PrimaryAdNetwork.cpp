/*
 * Drives ad requests and showings from a clock that moves only in Tick. Load queues a request with
 * a due time; Tick takes the due ones out of the queue and passes them to Answer, which reports a
 * fill or a failure through the ad's handlers. A filled full-screen ad then goes through Show and
 * Close, sharing the one showing_ slot, while banners only have their hidden flag cleared.
 */
#include "packages/ads/PrimaryAdNetwork.h"

#include <algorithm>

#include "platform/app/Trace.h"

namespace rp {

void PrimaryAdNetwork::Load(const std::shared_ptr<PrimaryAd>& ad, AdRequest request) {
    if (!ad) return;
    ad->loaded_ = false;
    ad->loading_ = true;
    ad->personalised_ = request.personalised;
    // Keeps one queued request per ad, so a repeated Load gives one answer, timed from the newer
    // call.
    std::erase_if(pending_, [&](const Pending& p) { return p.ad.lock() == ad; });
    pending_.push_back({ad, now_ + settings_.Latency()});
    Trace::Event("ad_request", {{"network", settings_.primary.label},
                                {"format", AdFormatName(ad->format())},
                                {"unit", ad->unitId()},
                                {"personalised", request.personalised},
                                {"general_audience", request.generalAudience}});
}

void PrimaryAdNetwork::Answer(const std::shared_ptr<PrimaryAd>& ad) {
    ad->loading_ = false;
    if (settings_.supply == AdSupply::None) {
        if (ad->onFailedToLoad) ad->onFailedToLoad("Network unreachable");
        return;
    }
    // Reached only when there is supply, so an unreachable network takes no draw from fill_.
    if (!fill_.Next(settings_.fillRate)) {
        if (ad->onFailedToLoad) ad->onFailedToLoad("No fill");
        return;
    }
    ad->loaded_ = true;
    if (ad->onLoaded) ad->onLoaded();
}

void PrimaryAdNetwork::Show(const std::shared_ptr<PrimaryAd>& ad) {
    if (!ad) return;
    // A banner shown before it has loaded appears when it does.
    if (ad->format() == AdFormat::Banner || ad->format() == AdFormat::MediumRectangle) {
        ad->hidden_ = false;
        return;
    }
    if (!ad->loaded_) {
        if (ad->onFailedToShow) ad->onFailedToShow("The ad is not ready");
        return;
    }
    if (showing_) {
        if (ad->onFailedToShow) ad->onFailedToShow("Another ad is on screen");
        return;
    }
    // A full-screen ad is used up by its showing.
    ad->loaded_ = false;
    // Set before the handlers run, so a handler that tries to show another loaded full-screen ad
    // is refused. The shared pointer also keeps the ad alive while it is up.
    showing_ = ad;
    shownAt_ = now_;
    rewardPaid_ = false;
    Trace::Event(
        "ad_show",
        {{"network", settings_.primary.label}, {"format", AdFormatName(ad->format())}, {"unit", ad->unitId()}});
    if (ad->onOpening) ad->onOpening();
    if (ad->onImpression) ad->onImpression();
    // House advertisements earn nothing; the notification still comes, as a paying one's would.
    if (ad->onPaid) ad->onPaid("USD", 0.0);
}

void PrimaryAdNetwork::TapBanner(const std::shared_ptr<PrimaryAd>& ad) {
    if (ad && ad->visible() && ad->onOpening) ad->onOpening();
}

bool PrimaryAdNetwork::CloseOffered() const {
    if (!showing_) return false;
    if (showing_->format() == AdFormat::Rewarded) return true;
    return shownFor() >= times_.closeButtonSeconds;
}

bool PrimaryAdNetwork::Close() {
    if (!CloseOffered()) return false;
    // Empties the slot before onClosed, which may therefore show the next ad at once; the local
    // pointer keeps this one alive through the call.
    std::shared_ptr<PrimaryAd> ad = std::move(showing_);
    showing_.reset();
    Trace::Event(
        "ad_close",
        {{"network", settings_.primary.label}, {"format", AdFormatName(ad->format())}, {"rewarded", rewardPaid_}});
    if (ad->onClosed) ad->onClosed();
    return true;
}

void PrimaryAdNetwork::Tick(double realNow) {
    now_ = realNow;
    // Answers may ask for new ads; those wait for a later tick.
    std::vector<std::shared_ptr<PrimaryAd>> due;
    std::erase_if(pending_, [&](const Pending& p) {
        std::shared_ptr<PrimaryAd> ad = p.ad.lock();
        // The queue holds weak pointers, so a request whose ad has been destroyed is dropped
        // unanswered.
        if (!ad) return true;
        if (p.due > now_) return false;
        due.push_back(std::move(ad));
        return true;
    });
    for (const std::shared_ptr<PrimaryAd>& ad : due) Answer(ad);

    // With rewardSeconds at 5 and a showing begun at 12, the first Tick at 17 or later pays.
    // rewardPaid_ holds it to one reward per showing.
    if (showing_ && showing_->format() == AdFormat::Rewarded && !rewardPaid_ && shownFor() >= times_.rewardSeconds) {
        rewardPaid_ = true;
        // A copy, because the handler may call Close, which empties showing_.
        std::shared_ptr<PrimaryAd> ad = showing_;
        Trace::Event("ad_reward", {{"network", settings_.primary.label}, {"unit", ad->unitId()}});
        if (ad->onRewardEarned) ad->onRewardEarned();
    }
}

}  // namespace rp
