#include "core/GameStatics.h"

#include "core/CamerasManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/LoadingManager.h"
#include "core/PoolManager.h"
#include "core/RewardVisualizer.h"
#include "core/SFXManager.h"
#include "core/UIEventManager.h"
#include "core/UISFX.h"

namespace rp {

void ResetGameStatics() {
    EventManager::Reset();
    UIEventManager::Reset();
    RewardVisualizer::rewardText.reset();
    GameController::Reset();
    GameManager::Instance.reset();
    LoadingManager::sceneToLoad().clear();
    PoolManager::Instance.reset();
    CamerasManager::instance.reset();
    SFXManager::Instance.reset();
    UISFX::Instance.reset();
}

}  // namespace rp
