#pragma once

#include <cstdint>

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
/// Who a vehicle answers to. Player marks the car the player drives: it kills whom it hits and
/// keeps the districts around it loaded.
enum class VehicleStatus : std::int32_t { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };
/// Where the driver's input comes from: keys and gamepad, or the on-screen controls.
enum class ControlMode : std::int32_t { simple = 1, touch = 2 };

const char* ToString(PlayerCarStatus status);
const char* ToString(PlayerBikeStatus status);
const char* ToString(VehicleStatus status);

}  // namespace rp
