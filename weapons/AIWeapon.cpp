/*
 * Resolves one AI shot into sound, damage and blood. With a target, the shot is traced again from
 * the muzzle and hurts the first thing on that line; without one, the hit passed in by the caller
 * is used as it stands. The base class's Shoot decides when this runs.
 */
#include "weapons/AIWeapon.h"

#include "core/PoolManager.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "weapons/GunInfo.h"

namespace rp {

namespace {
void Bleed(const Vector3& at) {
    if (PoolManager::Instance) PoolManager::Instance->ShowBloodEffectAtPosition(at);
}
}  // namespace

void AIWeapon::ShootBullet(const RaycastHit& raycastHit, Transform* target) {
    // The AI's gunfire ignores the sound switch: the street is loud whatever the player chose.
    if (audioSource && gunInfo && gunInfo->fireSFX) audioSource->PlayOneShot(gunInfo->fireSFX);
    const std::int32_t damage = gunInfo ? gunInfo->data.specs.damage : 0;
    if (target) {
        // Without a muzzle point the line starts at the weapon's own position.
        const Vector3 from = bulletSpawnPoint ? bulletSpawnPoint->transform().position() : transform().position();
        RaycastHit line;
        // No hit on the layers of hitMask means no damage, even though the shot has already been
        // heard.
        if (!Physics::Linecast(from, target->position(), line, hitMask)) return;
        SceneObject* hit = line.gameObject();
        if (!hit) return;
        Health* health = hit->GetComponent<Health>();
        // The line may meet a limb's collider while Health sits on the top object, so the root is
        // tried next.
        if (!health) health = hit->transform().root().gameObject().GetComponent<Health>();
        if (!health) return;
        if (Trace::IsOpen()) {
            Trace::Event("ai_shot", {{"shooter", gameObject().name()}, {"target", health->gameObject().name()},
                                     {"damage", damage}});
        }
        health->TakeDamage(&gameObject(), damage);
        Bleed(line.point);
        return;
    }
    SceneObject* hit = raycastHit.gameObject();
    if (!hit) return;
    Health* health = hit->GetComponent<Health>();
    // A dead body takes no further shots and shows no new blood; an object without Health still
    // gets the effect.
    if (health && health->stats.isDead) return;
    Bleed(raycastHit.point);
    if (health) health->TakeDamage(&gameObject(), damage);
}

}  // namespace rp
