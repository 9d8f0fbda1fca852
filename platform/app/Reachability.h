#pragma once

#include "platform/app/EngineService.h"

namespace rp {

/// Whether the device can reach the internet. A desktop build has no reliable way to know before
/// a request fails, so a run counts as online unless this service is added and says otherwise;
/// tests add it to play a phone with its data switched off.
class Reachability : public EngineService {
public:
    bool reachable = true;

    /// The current engine's answer: its Reachability service's, or true without one.
    static bool Internet();
};

}  // namespace rp
