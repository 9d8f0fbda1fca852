/*
 * Turns trigger contacts into damage while a swing is on. Attack and StopAttack switch the hand
 * state and the collider together, and a contact made in between becomes one TakeDamage call,
 * followed by blood at the victim's hit point. Awake looks up the collider that both switches use.
 */
#include "player/HitDetectSystem.h"

#include "core/PoolManager.h"
#include "platform/app/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"

namespace rp {

void HitDetectSystem::Awake() {
    col = GetComponent<Collider>();
    if (!col) return;
    col->SetIsTrigger(true);
    col->SetEnabled(false);
}

void HitDetectSystem::Attack() {
    handState = HandState::Attack;
    if (col) col->SetEnabled(true);
}

void HitDetectSystem::StopAttack() {
    handState = HandState::Normal;
    if (col) col->SetEnabled(false);
}

void HitDetectSystem::OnTriggerEnter(Collider& other) {
    if (handState != HandState::Attack) return;
    // Health is looked up on the touched collider's own object, not on its parents.
    SceneObject& body = other.gameObject();
    Health* health = body.GetComponent<Health>();
    if (!health) return;
    if (body.layer() == ignoreLayerIndex) return;
    // Traced before the damage, so this line precedes the damage and death lines that TakeDamage
    // writes.
    if (Trace::IsOpen()) TraceHit(body);
    health->TakeDamage(&gameObject(), damageAmount);
    if (PoolManager::Instance) PoolManager::Instance->ShowBloodEffectAtPosition(health->hitTransform().position());
}

void HitDetectSystem::TraceHit(const SceneObject& victim) const {
    // The volume hangs on a bone; the fighter is the character whose health sits above it.
    const Health* wielder = GetComponentInParent<Health>();
    const SceneObject& attacker = wielder ? wielder->gameObject() : gameObject();
    Trace::Event("melee_hit", {{"attacker", attacker.name()},
                               {"target", victim.name()},
                               {"damage", damageAmount},
                               {"volume", volume == HitVolume::Foot ? "foot" : "hand"}});
}

}  // namespace rp
