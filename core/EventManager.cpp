#include "core/EventManager.h"
#include "core/GameStatics.h"

#include "core/RewardVisualizer.h"

namespace rp {

EventManager::Lists& EventManager::lists() {
    static Lists instance;
    static const bool registered = RegisterGameStaticReset([] { instance = Lists{}; });
    (void)registered;
    return instance;
}

// Every cash gain floats its amount, even when nothing listens for the cash itself.
void EventManager::InvokeOnAddCashEvent(std::int32_t cashAmount) {
    RewardVisualizer::AnimateReward(cashAmount);
    lists().OnAddCash.Raise(cashAmount);
}

}  // namespace rp
