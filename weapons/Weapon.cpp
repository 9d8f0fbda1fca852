#include "weapons/Weapon.h"

#include "platform/audio/AudioSource.h"
#include "platform/time/Clock.h"
#include "weapons/GunInfo.h"

namespace rp {

void Weapon::Awake() { audioSource = GetComponent<AudioSource>(); }

void Weapon::Shoot(const RaycastHit& raycastHit, Transform* target) {
    if (tempFirerate > 0.0f) {
        tempFirerate -= Time::deltaTime();
        return;
    }
    ShootBullet(raycastHit, target);
    tempFirerate = gunInfo ? gunInfo->data.specs.fireRate : 0.0f;
}

}  // namespace rp
