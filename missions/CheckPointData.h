#pragma once

#include <cstdint>
#include <string>

namespace rp {

/// One checkpoint of a checkpoint level: how many enemies the citizen pool sends when the
/// mission starts, and what the "Alert!" popup says once they are all down.
struct CheckPointData {
    std::int32_t TotalCheckpointEnemies = 0;
    std::string checkpointEndDialogue;
};

}  // namespace rp
