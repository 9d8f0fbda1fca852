#pragma once

namespace rp {

/// What a driver asks of a car or a bike this step: the player's controls and the traffic AI
/// both speak it, so neither needs to know how the vehicle turns it into torque.
struct VehicleInput {
    float throttle = 0.0f;   ///< 0..1
    float brake = 0.0f;      ///< 0..1; held at a standstill it selects reverse and backs up
    float steer = 0.0f;      ///< -1 (full left) .. 1 (full right)
    bool handbrake = false;  ///< locks the rear wheels
};

}  // namespace rp
