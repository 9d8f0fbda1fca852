#pragma once

#include <string_view>

namespace rp {

class Transform;

/// Name of the driving panel; the HUD's driving layout shows and hides it.
inline constexpr std::string_view kDrivingControlsName = "DrivingControls";

/// The on-screen controls of driving over `canvas`: the get-in button, shown while the player
/// stands by a vehicle's door, and the driving panel (accelerator and brake pedals, steering
/// arrows, handbrake, get-out), hidden until the HUD's driving layout shows it. The pedals and arrows report the arrow keys, the handbrake Space,
/// get-in F and get-out G, so the keyboard and the touches drive alike.
void BuildVehicleControls(Transform& canvas);

}  // namespace rp
