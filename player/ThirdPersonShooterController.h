#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"
#include "weapons/GunSpecs.h"

namespace rp {

class Animator;
class AudioSource;
class Camera;
class Collider;
class HumanAI;
class MultiAimConstraint;
class Rigidbody;
class ThirdPersonController;
class TwoBoneIKConstraint;
class Weapon;

/// The player's gun hand: aims through the centre of the screen and fires the held gun at the
/// first locked target. The list of locked targets is shared by the whole game: the melee system
/// turns toward its first entry, the crosshair follows it, and a human who starts chasing the
/// player puts himself on it.
class ThirdPersonShooterController : public Component {
public:
    /// Squared-distance limit of a shot at the first target: 50 units.
    static constexpr float kShotRangeSquared = 2500.0f;
    /// How far the aim ray looks, units.
    static constexpr float kAimRayLength = 500.0f;
    /// Turn toward the aim point: the blend factor per second of frame time.
    static constexpr float kTurnRate = 15.0f;
    /// "AimID" while firing; the upper-body layer fires above 0.1.
    static constexpr float kFiringAimID = 0.2f;

    Ref<AudioSource> audioSource;
    Ref<Animator> animator;
    Ref<ThirdPersonController> thirdPersonController;
    Ref<Camera> mainCam;
    /// Replaced before the first frame by the registry's aim camera when there is one.
    Ref<SceneObject> aimVirtualCamera;
    float normalSensitivity = 1.0f;
    float aimSensitivity = 0.5f;
    LayerMask aimColliderLayerMask = LayerMask::Everything();
    /// Bends the chest toward the looked-at point.
    Ref<MultiAimConstraint> aimRig;
    /// Puts the left hand on the held gun.
    Ref<TwoBoneIKConstraint> leftHandIK;
    /// Switches the scene's on-foot and aiming cameras; the gameplay flow installs it, and a
    /// scene without one simply skips the step.
    std::function<void(bool)> gameManagerAim;

    Ref<Weapon> currentGun;
    GunSpecs gunSpecs;
    float tempFireRate = 0.0f;
    std::int32_t damage = 0;
    bool playerDead = false;
    bool isAiming = false;
    bool holdingGun = false;
    /// The hit point of the first target while it is fired at.
    Ref<SceneObject> currentTargetTransform;
    /// The world point under the centre of the screen.
    Vector3 mouseWorldPosition{};

    /// The last aim ray that hit anything; a collider destroyed since reads as none.
    RaycastHit raycastHit() const;

    /// Locked hostile characters in lock order; the first is the one shot at.
    static std::vector<Ref<HumanAI>>& Targets();
    /// The first target was within range the last time the fire button was held with a gun.
    static bool& TargetIsInRange();
    static bool hasTarget();
    /// The first target still alive in the list, or nullptr; dead handles are dropped.
    static HumanAI* FirstTarget();
    /// Appends `target` unless it is listed already or dead; it leaves the list when it dies.
    static void AddTarget(HumanAI* target);
    /// The same, inserted at `index` (clamped to the list).
    static void AddTargetAt(int index, HumanAI* target);

    /// Ends aim mode; nothing while no gun is held.
    void OnAimStop();

    void OnPickItem(Weapon* item);
    void OnDisarm();
    void OnPlayerDeath();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// What a hit was, held by handles so that it can outlive the frame it was found in.
    struct KeptHit {
        Vector3 point;
        Vector3 normal;
        float distance = 0.0f;
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
    };

    static void RemoveTarget(HumanAI* target);

    void CastAimRay();
    void Fire();
    void OnAimStart();
    void TurnToward(const Vector3& point);
    void StopListening();

    KeptHit lastHit_;
};

}  // namespace rp
