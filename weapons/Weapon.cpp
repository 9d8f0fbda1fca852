#include "weapons/Weapon.h"

#include "platform/audio/AudioSource.h"
#include "platform/time/Clock.h"
#include "weapons/GunInfo.h"

namespace rp {

void Weapon::Awake() { audioSource = GetComponent<AudioSource>(); }

namespace {
// Frame times rarely divide the rate in floats: 0.1 s less six 60ths leaves a few billionths, which
// would hold the shot a whole frame. What is left below this counts as run out; no frame is as short.
constexpr float kCountdownSlack = 1e-4f;
}  // namespace

void Weapon::Shoot(const RaycastHit& raycastHit, Transform* target) {
    if (tempFirerate > kCountdownSlack) {
        tempFirerate -= Time::deltaTime();
        return;
    }
    ShootBullet(raycastHit, target);
    tempFirerate = gunInfo ? gunInfo->data.specs.fireRate : 0.0f;
}

}  // namespace rp
