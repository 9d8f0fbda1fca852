#pragma once

#include "platform/scene/Ref.h"
#include "player/HealthBar.h"

namespace rp {

class SceneObject;

/// The HUD's health bar: it finds the player when the player is spawned (or at once when the
/// player is already there) and follows the player's hits and revives.
class PlayerHealth : public HealthBar {
public:
    /// Set once the player's Health is known.
    bool playerExists = false;

    void OnEnable() override;
    void OnDisable() override;

    /// Takes the player's Health and fills the bar.
    void OnPlayerSpawned(SceneObject* player);
    /// Unpauses the game and refills the bar.
    void OnPlayerRevived();
    /// The bar follows the damage list instead; heard so the HUD can raise it freely.
    void OnUpdatePlayerHealthUI() {}
};

}  // namespace rp
