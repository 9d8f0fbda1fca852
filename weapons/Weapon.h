#pragma once

#include <memory>

#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioSource;
class GunInfo;
class Transform;

/// A gun on a model, in the player's hands or an AI's. Every shot goes through one fire-rate gate
/// (Shoot), then the holder's own way of resolving the hit (ShootBullet); no projectile travels.
class Weapon : public Component {
public:
    std::shared_ptr<GunInfo> gunInfo;
    /// Layers the AI's line of fire stops at.
    LayerMask hitMask = LayerMask::Everything();
    Ref<SceneObject> bulletSpawnPoint;
    /// Where the holder's left hand goes.
    Ref<SceneObject> IKTarget;
    Ref<AudioSource> audioSource;
    /// Seconds before the next shot may fire. It survives a released trigger, so a burst that
    /// stopped mid-countdown resumes the countdown instead of firing at once.
    float tempFirerate = 0.0f;

    SceneObject* GetSpawnPoint() const { return bulletSpawnPoint.get(); }
    SceneObject* GetIKTarget() const { return IKTarget.get(); }

    /// Called once per frame while the trigger is held. The frame that fires does not count down,
    /// so shots come every fireRate rounded up to whole frames, plus one frame.
    void Shoot(const RaycastHit& raycastHit, Transform* target);

    void Awake() override;

protected:
    virtual void ShootBullet(const RaycastHit& raycastHit, Transform* target) = 0;
};

}  // namespace rp
