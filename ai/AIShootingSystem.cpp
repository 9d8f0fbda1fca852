/*
 * Keeps an armed human firing at the player and turns each bullet into damage. Shoot stores the
 * target and raises shooting, after which Update repeats the call each frame until the player dies
 * or the component is disabled. OnShootBullet then traces a line to the stored target.
 */
#include "ai/AIShootingSystem.h"

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PoolManager.h"
#include "platform/app/Debug.h"
#include "player/Health.h"
#include "weapons/GunInfo.h"
#include "weapons/Weapon.h"

namespace rp {

void AIShootingSystem::OnEnable() {
    EventManager::AddOnPlayerDeathEventListener({this, &AIShootingSystem::OnPlayerDeath});
    ai = GetComponent<HumanAI>();
    // A revive sets 3 before the object comes back, so an armed pooled human ends up at 10.
    if (ai && ai->hasGun) ai->reachingDistance = kArmedReachingDistance;
}

void AIShootingSystem::OnDisable() {
    EventManager::RemoveOnPlayerDeathEventListener({this, &AIShootingSystem::OnPlayerDeath});
    shooting = false;
}

void AIShootingSystem::Update() {
    if (!shooting || playerDead) return;
    SceneObject* player = GameController::GetPlayer();
    if (!player) return;
    Health* playerHealth = player->GetComponent<Health>();
    // Aims at the hit point its Health offers, or at the player's own transform without one.
    Shoot(playerHealth ? &playerHealth->hitTransform() : &player->transform());
}

void AIShootingSystem::Shoot(Transform* _target) {
    target = _target ? &_target->gameObject() : nullptr;
    shooting = true;
    // An attack entered after the player's death (the target check keeps running) aims, but the
    // gun stays silent: nobody shoots at the body.
    if (currentGun && !playerDead) currentGun->Shoot(hit, _target);
}

void AIShootingSystem::OnShootBullet() {
    if (!currentGun) return;
    bullectSpawnPosition = currentGun->bulletSpawnPoint;
    Debug::Log("Shooting");
    if (!target) return;
    const Vector3 from = currentGun->bulletSpawnPoint ? currentGun->bulletSpawnPoint->transform().position()
                                                      : currentGun->transform().position();
    RaycastHit line;
    // The first thing in the mask that the line meets is struck, so whatever stands in between
    // takes the damage instead of the target.
    if (!Physics::Linecast(from, target->transform().position(), line, shootingMask)) return;
    if (PoolManager::Instance) PoolManager::Instance->ShowBloodEffectAtPosition(line.point);
    SceneObject* struck = line.gameObject();
    Health* struckHealth = struck ? struck->GetComponent<Health>() : nullptr;
    if (!struckHealth) return;
    // A gun without data still reports the hit, with a damage of 0.
    const std::int32_t damage = currentGun->gunInfo ? currentGun->gunInfo->data.specs.damage : 0;
    struckHealth->TakeDamage(&gameObject(), damage);
}

void AIShootingSystem::OnPlayerDeath() {
    playerDead = true;
    shooting = false;
    if (ai) ai->SetState(AIState::Idle);
}

}  // namespace rp
