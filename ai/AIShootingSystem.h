#pragma once

#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace rp {

class HumanAI;
class Weapon;

/// Turns an armed human's attack into gunfire at the player, every frame while it is shooting
/// and the player lives; the gun's own fire-rate gate paces the shots. Scene data sets
/// currentGun (empty for an unarmed human) and shootingMask (what OnShootBullet's line stops at).
class AIShootingSystem : public Component {
public:
    /// What the AI shoots at; written by every Shoot.
    Ref<SceneObject> target;
    /// The current gun's bullet spawn point, refreshed by OnShootBullet.
    Ref<SceneObject> bullectSpawnPosition;
    Ref<Weapon> currentGun;
    LayerMask shootingMask = LayerMask::Everything();
    /// The player has died; never cleared.
    bool playerDead = false;
    bool shooting = false;
    Ref<HumanAI> ai;
    /// Handed to the gun with every shot, always empty: the AI's gun finds its own hit.
    RaycastHit hit;

    /// Armed humans stop and shoot from this many metres.
    static constexpr float kArmedReachingDistance = 10.0f;

    void Shoot(Transform* _target);
    void StopShooting() { shooting = false; }
    /// One hitscan bullet from the gun's spawn point to the target; for animation events.
    void OnShootBullet();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPlayerDeath();
};

}  // namespace rp
