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
    using AdsService::ShowRewarded;
    void ShowRewarded(std::function<void()> success, std::function<void()> unpaid) override {
        ++rewardedShown;
        pendingReward_ = std::move(success);
        pendingUnpaid_ = std::move(unpaid);
    }
    void ShowInterstitial() override { ++interstitials; }

    /// The advertisement ran out: the reward is earned.
    void FinishRewarded() {
        pendingUnpaid_ = nullptr;
        if (auto reward = std::exchange(pendingReward_, nullptr)) reward();
    }
    /// The player closed the advertisement before it paid.
    void CloseRewardedEarly() {
        pendingReward_ = nullptr;
        if (auto unpaid = std::exchange(pendingUnpaid_, nullptr)) unpaid();
    }

private:
    std::function<void()> pendingReward_;
    std::function<void()> pendingUnpaid_;
};

}  // namespace rp::test
