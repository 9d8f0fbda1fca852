#pragma once

namespace rp {

class Transform;

/// The on-screen controls of driving over `canvas`: the get-in button, shown while the player
/// stands by a vehicle's door, and the driving panel (accelerator and brake pedals, steering
/// arrows, handbrake, get-out), shown in place of the on-foot buttons while driving. Build it
/// after the on-foot controls. The pedals and arrows report the arrow keys, the handbrake Space,
/// get-in F and get-out G, so the keyboard and the touches drive alike.
void BuildVehicleControls(Transform& canvas);

}  // namespace rp
