#pragma once

#include "core/EventTable.h"

namespace rp {

/// The user interface's events (character and weapon slot selection, cash and health display),
/// made from the UI rows of the event table.
class UIEventManager {
public:
    RP_EVENT_TABLE(RP_EVENT_ELSEWHERE, RP_EVENT_ELSEWHERE, RP_EVENT_OPERATIONS)


private:
    struct Lists {
        RP_EVENT_TABLE(RP_EVENT_ELSEWHERE, RP_EVENT_ELSEWHERE, RP_EVENT_LIST)
    };
    static Lists& lists();
};

}  // namespace rp
