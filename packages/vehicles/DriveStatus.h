#pragma once

#include <cstdint>

#include "packages/vehicles/VehicleStatus.h"

namespace rp {

/// The player's way into and out of a car; the player is seated at Sit.
enum class PlayerCarStatus : std::int32_t {
    Idle = 0,
    OpenDoor = 1,
    inCar = 2,
    RollDoor = 3,
    Sit = 4,
    OutCar = 5,
    CloseDoor = 6
};
/// The player's way onto and off a motorbike; the player is seated at Sit.
enum class PlayerBikeStatus : std::int32_t { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };
/// Where the driver's input comes from: keys and gamepad, or the on-screen controls.
enum class ControlMode : std::int32_t { simple = 1, touch = 2 };

const char* ToString(PlayerCarStatus status);
const char* ToString(PlayerBikeStatus status);
const char* ToString(VehicleStatus status);

}  // namespace rp
