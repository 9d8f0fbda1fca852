/*
 * Turns the car, bike and vehicle statuses into their enumerator names, which DriveVehicle writes
 * to the trace for the car and bike phases. The results are string literals, so a caller may keep
 * the pointer and must not free it.
 */
#include "packages/vehicles/DriveStatus.h"

namespace rp {

const char* ToString(PlayerCarStatus status) {
    switch (status) {
        case PlayerCarStatus::Idle:
            return "Idle";
        case PlayerCarStatus::OpenDoor:
            return "OpenDoor";
        case PlayerCarStatus::inCar:
            return "inCar";
        case PlayerCarStatus::RollDoor:
            return "RollDoor";
        case PlayerCarStatus::Sit:
            return "Sit";
        case PlayerCarStatus::OutCar:
            return "OutCar";
        case PlayerCarStatus::CloseDoor:
            return "CloseDoor";
    }
    // Reached only by a value outside the enum, such as 7 cast to PlayerCarStatus. With no default
    // case, a compiler can warn about an enumerator left out.
    return "?";
}

const char* ToString(PlayerBikeStatus status) {
    switch (status) {
        case PlayerBikeStatus::Idle:
            return "Idle";
        case PlayerBikeStatus::GettingOn:
            return "GettingOn";
        case PlayerBikeStatus::Sit:
            return "Sit";
        case PlayerBikeStatus::GettingOff:
            return "GettingOff";
    }
    return "?";
}

const char* ToString(VehicleStatus status) {
    switch (status) {
        case VehicleStatus::EmptyOff:
            return "EmptyOff";
        case VehicleStatus::EmptyOn:
            return "EmptyOn";
        case VehicleStatus::AI:
            return "AI";
        case VehicleStatus::Player:
            return "Player";
    }
    return "?";
}

}  // namespace rp
