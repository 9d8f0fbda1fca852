#pragma once

namespace rp {

class BikeComponents;
class BikeControl;
class CarComponents;
class VehicleControl;

/// Makes a built car one the player can take: a driver's seat, a door and the "HandleTrigger"
/// beside it where the player stands to get in, and its chase camera framing.
CarComponents& MakeDrivable(VehicleControl& car);
/// The same for a motorbike: the rider's seat is its rider point, the trigger stands at its side.
BikeComponents& MakeDrivable(BikeControl& bike);

}  // namespace rp
