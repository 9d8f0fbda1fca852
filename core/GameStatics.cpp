#include "core/GameStatics.h"

#include "core/EventManager.h"
#include "core/RewardVisualizer.h"
#include "core/UIEventManager.h"

namespace rp {

void ResetGameStatics() {
    EventManager::Reset();
    UIEventManager::Reset();
    RewardVisualizer::rewardText.reset();
}

}  // namespace rp
