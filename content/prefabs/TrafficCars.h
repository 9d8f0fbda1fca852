#pragma once

#include <vector>

#include "platform/scene/Prefab.h"

namespace rp {

class PoolManager;

/// The cars the traffic drives: each body style in the city's paints, with its traffic driver
/// and the pool's range check; built inactive-ready at the pool.
std::vector<Prefab> TrafficCarTemplates();

/// Free play's traffic: about a dozen cars around the player from the vehicle pool, the traffic
/// manager, and the placer that goes where the player goes. Story play gets none.
void AddFreeModeTraffic(PoolManager& pools);

}  // namespace rp
