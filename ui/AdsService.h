#pragma once

#include <functional>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"

namespace rp {

/// What the screens ask of the long-lived ads manager. The ads manager derives from it and
/// registers in `Instance`; a screen that finds no instance skips the advertisement and goes on
/// without it, so play never waits on an ad network.
class AdsService : public Component {
public:
    static StaticRef<AdsService> Instance;

    /// A rewarded advertisement is loaded and may be shown now.
    virtual bool IsRewardedAvailable() const = 0;
    /// Shows a rewarded advertisement; `success` runs only once the player has earned the reward.
    /// `unpaid` runs instead when none could be shown or it was closed before it paid, so a
    /// screen waiting on the reward is never left waiting.
    virtual void ShowRewarded(std::function<void()> success, std::function<void()> unpaid) = 0;
    void ShowRewarded(std::function<void()> success) { ShowRewarded(std::move(success), nullptr); }
    virtual void ShowInterstitial() = 0;
};

/// Whether the player's fall may be offered as a revive: an ads manager is there and has a
/// rewarded advertisement ready.
bool RewardedAdReady();


}  // namespace rp
