/*
 * Holds the shared ads instance and its null-tolerant readiness check.
 */
#include "ui/AdsService.h"

namespace rp {

StaticRef<AdsService> AdsService::Instance;

bool RewardedAdReady() {
    AdsService* ads = AdsService::Instance.get();
    return ads && ads->IsRewardedAvailable();
}

}  // namespace rp
