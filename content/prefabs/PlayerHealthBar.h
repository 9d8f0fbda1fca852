#pragma once

namespace rp {

class PlayerHealth;
class Transform;

/// The player's health bar for the gameplay HUD: a rounded bar in the top-left corner of
/// `parent` (a canvas or a panel under one) that fills when the player spawns and eases down
/// with each hit. Returns its PlayerHealth.
PlayerHealth& BuildPlayerHealthBar(Transform& parent);

}  // namespace rp
