#pragma once

namespace rp {

class CrosshairController;
class Transform;

/// The gun crosshair for the gameplay HUD: a ring at the centre of `hud` (a full-screen canvas),
/// hidden until the player holds a gun. Returns its controller, which sits on a holder that stays
/// active while the ring is hidden.
CrosshairController& BuildCrosshair(Transform& hud);

}  // namespace rp
