#pragma once

#include <cstdint>

namespace rp {

/// What a non-player human is doing. Scene data gives initial states by these numbers.
enum class AIState : std::int32_t {
    Idle = 0,
    Patroll = 1,
    Chase = 2,
    Run = 3,
    Attack = 4,
    dead = 5,
    OnBike = 6,
    InCar = 7,
    Alert = 8,
    Follow = 9,
    Tied = 10,
    Hit = 11,
};

}  // namespace rp
