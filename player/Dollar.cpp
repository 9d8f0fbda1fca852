#include "player/Dollar.h"

#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "platform/app/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Objects.h"
#include "platform/time/Random.h"

namespace rp {

void Dollar::Start() {
    if (lifeSeconds > 0.0f) Destroy(gameObject(), lifeSeconds);
}

// Several colliders of the player (capsule, hands, feet) may enter in one step; the flag, set
// before anything else can run, makes the first one the only one that pays.
void Dollar::OnTriggerEnter(Collider& other) {
    if (Triggered || !other.gameObject().CompareTag("Player")) return;
    Triggered = true;
    const std::int32_t amount = kCashStep * Random::Range(1, 6);
    if (Trace::IsOpen()) {
        Trace::Event("pickup", {{"item", gameObject().name()}, {"kind", "cash"}, {"amount", amount}});
    }
    EventManager::InvokeOnAddCashEvent(amount);
    gameObject().SetActive(false);
    if (SFXManager::Instance) SFXManager::Instance->PlayDollarPickupSound();
}

}  // namespace rp
