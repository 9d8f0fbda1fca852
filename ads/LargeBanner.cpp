/*
 * Asks the manager for the large banner on every enabling.
 */
#include "ads/LargeBanner.h"

#include "ads/AdsManager.h"

namespace rp {

void LargeBanner::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowLargeBanner();
}

}  // namespace rp
