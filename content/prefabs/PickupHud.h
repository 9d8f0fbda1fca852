#pragma once

namespace rp {

class Transform;

/// The HUD's pieces for what the player collects and carries, on `canvas`: the cash counter in
/// the top-right corner, the pick button (shown while something is on offer), the weapon wheel
/// button and the weapon keys of the keyboard and mouse.
void BuildPickupHud(Transform& canvas);

}  // namespace rp
