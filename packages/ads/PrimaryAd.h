#pragma once

#include <functional>
#include <string>

#include "packages/ads/AdFormat.h"

namespace rp {

class PrimaryAdNetwork;

/// One advertisement object of the primary network, with the notifications it sends. A new one is
/// made for every request; the handlers are the owner's to set before loading.
class PrimaryAd {
public:
    PrimaryAd(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}

    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    /// A full-screen ad went up, or a banner was tapped.
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onRewardEarned;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void()> onImpression;
    /// What the impression earned: an ISO currency code and an amount in it.
    std::function<void(const std::string& currency, double value)> onPaid;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    bool IsLoaded() const { return loaded_; }
    bool loading() const { return loading_; }
    bool personalised() const { return personalised_; }
    /// Banners: whether it is on screen (loaded and not hidden).
    bool visible() const { return loaded_ && !hidden_; }
    void SetHidden(bool hidden) { hidden_ = hidden; }

private:
    friend class PrimaryAdNetwork;
    AdFormat format_;
    std::string unitId_;
    bool loaded_ = false;
    bool loading_ = false;
    bool hidden_ = false;
    bool personalised_ = true;
};

}  // namespace rp
