/*
 * Builds the interface's listener lists on first use and registers a reset that empties them.
 */
#include "core/UIEventManager.h"
#include "core/GameStatics.h"

namespace rp {

UIEventManager::Lists& UIEventManager::lists() {
    static Lists instance;
    static const bool registered = RegisterGameStaticReset([] { instance = Lists{}; });
    (void)registered;
    return instance;
}

}  // namespace rp
