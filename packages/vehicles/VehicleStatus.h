#pragma once

namespace rp {

/// Who has a vehicle: nobody with the engine off or on, the traffic, or the player.
enum class VehicleStatus { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

}  // namespace rp
