#include "content/scenes/StartUpScene.h"

#include "ads/AdsManager.h"
#include "content/GameContent.h"
#include "content/prefabs/AdScreens.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void BuildStartUpScene(Scene& /*scene*/, const GameContent& content) {
    // A start after the first finds the manager alive already: the copy built here does its own
    // start-up but the screens stay the first one's.
    const bool first = !AdsManager::Instance;
    AdsManager& ads = SceneObject::Create("AdsManager").AddComponent<AdsManager>(content.ads);
    ads.consentCanvas = &BuildConsentScreen(ads);
    if (first) BuildHouseAdScreens();
}

}  // namespace rp
