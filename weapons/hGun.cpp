#include "weapons/hGun.h"

#include "core/GameController.h"
#include "core/UIEventManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "player/EquipingSystem.h"
#include "player/Health.h"
#include "weapons/GunInfo.h"

namespace rp {

namespace {
Health* HealthOf(SceneObject& hit) {
    Health* health = hit.GetComponent<Health>();
    return health ? health : hit.transform().root().gameObject().GetComponent<Health>();
}
}  // namespace

// Taking a gun puts it in the hand, as if its new wheel section had been chosen; the wheel can
// change it back at any time. A second gun of a model already carried adds no slot.
void hGun::Pick() {
    SceneObject* player = GameController::GetPlayer();
    EquipingSystem* equiping = player ? player->GetComponent<EquipingSystem>() : nullptr;
    if (picked || !equiping) return;
    const std::int32_t section = equiping->TakeGun(gunInfo);
    if (section == 0) return;
    Collect("gun");
    UIEventManager::InvokeOnWeaponSectionEvent(section);
}

void hGun::ShootBullet(const RaycastHit& raycastHit, Transform* target) {
    if (audioSource && gunInfo && gunInfo->fireSFX) audioSource->PlayOneShot(gunInfo->fireSFX);
    const std::int32_t damage = gunInfo ? gunInfo->data.specs.damage : 0;
    RaycastHit hit = raycastHit;
    if (target) {
        const Vector3 from = bulletSpawnPoint ? bulletSpawnPoint->transform().position() : transform().position();
        if (!Physics::Linecast(from, target->position(), hit)) return;
    }
    SceneObject* struck = hit.gameObject();
    if (!struck) return;
    Health* health = HealthOf(*struck);
    if (!health) {
        if (vfxHitGreen) Instantiate(vfxHitGreen, hit.point);
        return;
    }
    if (!target && health->stats.isDead) return;
    health->TakeDamage(&gameObject(), damage);
    if (vfxHitRed) Instantiate(vfxHitRed, hit.point);
}

}  // namespace rp
