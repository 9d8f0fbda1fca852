#include "content/scenes/DirectStartAds.h"

#include "ads/AdsManager.h"
#include "content/GameContent.h"
#include "content/prefabs/AdScreens.h"
#include "core/PreferenceKeys.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void StartAdsOnDirectStart(const GameContent& content) {
    // A reload of the scene finds the manager of the first load alive.
    if (AdsManager::Instance) return;
    if (PlayerPrefs::GetString(PrefKey::FirstTime) != "False") return;
    AdsManager& ads = SceneObject::Create("AdsManager").AddComponent<AdsManager>(content.ads);
    ads.loadScene = false;
    BuildHouseAdScreens();
}

}  // namespace rp
