#pragma once

#include "core/EventTable.h"

namespace rp {

/// The gameplay events, made from the GAME rows of the event table. Lists live for the whole run
/// and are not cleared by scene loads; components add themselves when enabled and remove the same
/// (object, handler) pair when disabled.
class EventManager {
public:
    RP_EVENT_TABLE(RP_EVENT_OPERATIONS, RP_EVENT_OPERATIONS_OWN_RAISE, RP_EVENT_ELSEWHERE)


private:
    struct Lists {
        RP_EVENT_TABLE(RP_EVENT_LIST, RP_EVENT_LIST, RP_EVENT_ELSEWHERE)
    };
    static Lists& lists();
};

}  // namespace rp
