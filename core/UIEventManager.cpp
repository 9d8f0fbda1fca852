#include "core/UIEventManager.h"

namespace rp {

UIEventManager::Lists& UIEventManager::lists() {
    static Lists instance;
    return instance;
}

}  // namespace rp
