#pragma once

#include <memory>

#include "platform/physics/Physics.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "player/PickableItem.h"

namespace rp {

class AudioSource;
class GunInfo;
class Transform;

/// A gun lying in the street. Its pickup spot offers it; taking it gives the player a gun of
/// its model in the next wheel slot, in his hand at once.
class hGun : public PickableItem {
public:
    std::shared_ptr<GunInfo> gunInfo;
    /// Shown where a shot hurts a body, and where it strikes anything else.
    Prefab vfxHitRed;
    Prefab vfxHitGreen;
    Ref<SceneObject> bulletSpawnPoint;
    Ref<AudioSource> audioSource;

    void Pick() override;
    /// Guns are offered by their spot, never taken by a touch.
    void OnTriggerEnter(Collider& /*other*/) override {}

    /// A shot the way the AI fires, along an unmasked line to `target`.
    void ShootBullet(const RaycastHit& raycastHit, Transform* target);
};

}  // namespace rp
