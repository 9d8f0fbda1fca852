#pragma once

#include <cstdint>

namespace rp {

/// Who a vehicle answers to: nobody with the engine off or on, the traffic, or the player. Player
/// marks the car the player drives: it kills whom it hits and keeps the districts around it loaded.
enum class VehicleStatus : std::int32_t { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

}  // namespace rp
