/*
 * Runs placements by identifier on a clock that moves only in Tick. Load queues a request, Tick
 * fills or fails it and records fills in loaded_, and Show uses up a loaded entry and holds the
 * screen until Close reports the outcome. Listeners are kept as plain pointers, so each must
 * outlive its pending load or its show.
 */
#include "packages/ads/SecondAdNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/app/Trace.h"

namespace rp {

bool SecondAdNetwork::Loaded(const std::string& placementId) const {
    return std::find(loaded_.begin(), loaded_.end(), placementId) != loaded_.end();
}

void SecondAdNetwork::Load(const std::string& placementId, SecondAdListener& listener, AdRequest request) {
    // A repeated Load replaces the queued request along with its listener, so only the newer
    // listener is answered. An entry already in loaded_ stays there.
    std::erase_if(pending_, [&](const Pending& p) { return p.placementId == placementId; });
    pending_.push_back({placementId, &listener, now_ + settings_.Latency()});
    Trace::Event("ad_request",
                 {{"network", settings_.second.label}, {"unit", placementId}, {"personalised", request.personalised}});
}

void SecondAdNetwork::Show(const std::string& placementId, SecondAdListener& listener) {
    // An empty showing_ means the screen is free. When both conditions fail, the message names the
    // ad on screen.
    if (!showing_.empty() || !Loaded(placementId)) {
        listener.OnShowFailure(placementId,
                               showing_.empty() ? "The placement is not ready" : "Another ad is on screen");
        return;
    }
    std::erase(loaded_, placementId);
    showing_ = placementId;
    showListener_ = &listener;
    shownAt_ = now_;
    Trace::Event("ad_show", {{"network", settings_.second.label}, {"unit", placementId}});
    listener.OnShowStart(placementId);
}

bool SecondAdNetwork::CloseOffered() const {
    if (showing_.empty()) return false;
    return rewardedShowing() || shownFor() >= times_.closeButtonSeconds;
}

bool SecondAdNetwork::Close() {
    if (!CloseOffered()) return false;
    // A rewarded ad closed 3 seconds into a 10-second countdown is Skipped. Other placements get
    // here only after the close delay, so they end Completed.
    const float needed = rewardedShowing() ? times_.rewardSeconds : times_.closeButtonSeconds;
    const ShowCompletionState state =
        shownFor() >= needed ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
    // Cleared after the state is worked out, since shownFor() reads zero once showing_ is empty,
    // and before the listener is told, so that it can start another show.
    std::string placement = std::move(showing_);
    showing_.clear();
    SecondAdListener* listener = std::exchange(showListener_, nullptr);
    Trace::Event("ad_close", {{"network", settings_.second.label},
                              {"unit", placement},
                              {"completed", state == ShowCompletionState::Completed}});
    listener->OnShowComplete(placement, state);
    return true;
}

void SecondAdNetwork::Tick(double realNow) {
    now_ = realNow;
    std::vector<Pending> due;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.due > now_) return false;
        // Copied out first because a listener may call Load, which changes pending_.
        due.push_back(p);
        return true;
    });
    for (const Pending& p : due) {
        if (settings_.supply == AdSupply::None || !fill_.Next(settings_.fillRate)) {
            p.listener->OnPlacementFailedToLoad(p.placementId,
                                                settings_.supply == AdSupply::None ? "Network unreachable" : "No fill");
            continue;
        }
        if (!Loaded(p.placementId)) loaded_.push_back(p.placementId);
        p.listener->OnPlacementLoaded(p.placementId);
    }
}

}  // namespace rp
