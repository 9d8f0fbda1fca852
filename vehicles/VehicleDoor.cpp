#include "vehicles/VehicleDoor.h"

namespace rp {

void VehicleDoor::DoorOpen(bool value) {
    // The flag follows the door: a door asked to close is no longer open.
    doorOpen = value;
    if (animator) animator->SetBool(doorOpenHash, value);
}

}  // namespace rp
