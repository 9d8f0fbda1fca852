/*
 * Ties the large banner to the time this object is enabled. Banner_onEnable is read on both sides,
 * so it should not change in between.
 */
#include "ads/loading_add.h"

#include "ads/AdsManager.h"
#include "platform/app/Debug.h"

namespace rp {

void loading_add::OnEnable() {
    Debug::Log("show_adssssssssssss");
    if (!Banner_onEnable) return;
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowLargeBanner();
}

void loading_add::OnDisable() {
    Debug::Log("hide_adssssssssssss");
    if (!Banner_onEnable) return;
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HideLargeBanner();
}

}  // namespace rp
