#pragma once

#include <functional>
#include <utility>

#include "ui/AdsService.h"

namespace rp::test {

/// An ads manager that has a rewarded advertisement when told to and plays it until the test
/// says the player has watched it to the end.
class StandInAds : public AdsService {
public:
    bool rewardedReady = true;
    int rewardedShown = 0;
    int interstitials = 0;

    void Awake() override { Instance = this; }
    bool IsRewardedAvailable() const override { return rewardedReady; }
    void ShowRewarded(std::function<void()> success) override {
        ++rewardedShown;
        pendingReward_ = std::move(success);
    }
    void ShowInterstitial() override { ++interstitials; }

    /// The advertisement ran out: the reward is earned.
    void FinishRewarded() {
        if (auto reward = std::exchange(pendingReward_, nullptr)) reward();
    }

private:
    std::function<void()> pendingReward_;
};

}  // namespace rp::test
