/*
 * Arms the player with a gun model and carries out each shot. Attach builds the model and wires up
 * its points; from then on the sound switch is followed only while the gun is enabled. A shot
 * plays its effects and registers a human under the aim, then either marks the spot or hurts the
 * locked target. The ray's hit and the target are separate inputs and need not be the same body.
 */
#include "weapons/PlayerWeapon.h"

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/PoolManager.h"
#include "core/SoundSetting.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "player/ThirdPersonShooterController.h"
#include "weapons/GunInfo.h"
#include "weapons/GunModel.h"

namespace rp {

// `info` must not be null, since it is dereferenced at once. The returned weapon belongs to the
// model object placed under `hand`.
PlayerWeapon& PlayerWeapon::Attach(const std::shared_ptr<GunInfo>& info, Transform& hand) {
    SceneObject& model = GunModel::Build(*info, hand);
    // Carried guns wait inactive until the wheel chooses them; Awake runs on first activation.
    model.SetActive(false);
    // Added while the model is inactive, so the fields below are filled before Awake and OnEnable
    // run.
    PlayerWeapon& weapon = model.AddComponent<PlayerWeapon>();
    weapon.gunInfo = info;
    weapon.bulletSpawnPoint = GunModel::Muzzle(model);
    weapon.IKTarget = GunModel::LeftHandTarget(model);
    weapon.bulletParticles = GunModel::MuzzleFlash(model);
    return weapon;
}

void PlayerWeapon::OnEnable() {
    EventManager::AddOnToggleSFXEventListener({this, &PlayerWeapon::OnToggleSFX});
    // Changes made while this gun was disabled were not heard, so the stored setting is read again
    // each time.
    SXF_On = StoredSoundSetting(1) == 1;
}

void PlayerWeapon::OnDisable() {
    EventManager::RemoveOnToggleSFXEventListener({this, &PlayerWeapon::OnToggleSFX});
    // A gun put away in the middle of a flash would otherwise still show it when drawn again.
    if (bulletParticles) bulletParticles->SetActive(false);
}

void PlayerWeapon::ShootBullet(const RaycastHit& raycastHit, Transform* target) {
    if (audioSource) {
        if (SXF_On && gunInfo && gunInfo->fireSFX) audioSource->PlayOneShot(gunInfo->fireSFX);
        StartRoutine(MuzzleFlash());
    }
    // Runs before the target is looked at, so a human under the aim is registered even when the
    // damage goes to another body.
    if (SceneObject* hitObject = raycastHit.gameObject()) {
        if (HumanAI* human = hitObject->GetComponent<HumanAI>()) ThirdPersonShooterController::AddTargetAt(0, human);
    }
    const std::int32_t damage = gunInfo ? gunInfo->data.specs.damage : 0;
    const std::string_view gun = gunInfo ? ToString(gunInfo->data.gunName) : std::string_view("?");
    // Nothing is locked, so the shot only leaves a mark where the ray ended and is traced with
    // damage 0.
    if (!target) {
        if (PoolManager::Instance) PoolManager::Instance->ShowGenericEffectAtPosition(raycastHit.point);
        if (Trace::IsOpen()) Trace::Event("shot", {{"gun", gun}, {"target", nullptr}, {"damage", 0}});
        return;
    }
    // The locked target is hit without a line of sight: the lock is the aim. The hit point sits
    // somewhere on the body's rig, so the Health is the nearest one above it.
    Health* health = target->gameObject().GetComponentInParent<Health>();
    // A target with no Health on it or above it takes nothing, and the shot is not traced.
    if (!health) return;
    if (Trace::IsOpen()) {
        Trace::Event("shot", {{"gun", gun}, {"target", health->gameObject().name()}, {"damage", damage}});
    }
    health->TakeDamage(&gameObject(), damage);
    // The blood appears on the body that was hurt, not at raycastHit.point, which may lie on
    // something else.
    if (PoolManager::Instance) PoolManager::Instance->ShowBloodEffectAtPosition(health->hitTransform().position());
}

Routine PlayerWeapon::MuzzleFlash() {
    if (!bulletParticles) co_return;
    bulletParticles->SetActive(true);
    co_await RealDelay(kMuzzleFlashMilliseconds);
    // The flash object may have been destroyed during the 100 ms wait, so it is tested again.
    if (bulletParticles) bulletParticles->SetActive(false);
}

}  // namespace rp
