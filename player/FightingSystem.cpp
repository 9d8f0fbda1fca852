#include "player/FightingSystem.h"

#include <cmath>

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "packages/vehicles/DriveVehicle.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "player/HitDetectSystem.h"
#include "player/ThirdPersonController.h"
#include "player/ThirdPersonShooterController.h"

namespace rp {

namespace {
constexpr int kFighting = Animator::StringToHash("Fighting");
constexpr int kKicking = Animator::StringToHash("Kicking");
constexpr int kKickState = Animator::StringToHash("Kick");
}  // namespace

void FightingSystem::Awake() { animator = GetComponentInChildren<Animator>(true); }

void FightingSystem::Start() {
    canPunch = canKick = true;
    for (const Ref<HitDetectSystem>& hand : hands) {
        if (hand) hand->StopAttack();
    }
    if (foot) foot->StopAttack();
    locomotion_ = GetComponent<ThirdPersonController>();
    // In Start: the player's template adds the driving component after the fists.
    driveSystem = GetComponent<DriveVehicle>();
}

void FightingSystem::OnEnable() {
    EventManager::AddOnPickItemEventListener({this, &FightingSystem::OnPickItem});
    EventManager::AddOnPlayerDeathEventListener({this, &FightingSystem::OnPlayerDeath});
    EventManager::AddOnDisarmEventListener({this, &FightingSystem::OnDisarm});
}

void FightingSystem::OnDisable() {
    EventManager::RemoveOnPickItemEventListener({this, &FightingSystem::OnPickItem});
    EventManager::RemoveOnPlayerDeathEventListener({this, &FightingSystem::OnPlayerDeath});
    EventManager::RemoveOnDisarmEventListener({this, &FightingSystem::OnDisarm});
}

void FightingSystem::OnPickItem(Weapon* /*item*/) {
    canPunch = canKick = false;
    // With a gun in hand the window's clock stops, so a window left open would keep the fists
    // hurting whoever brushes past until the fists came out again.
    if (fighting) StopFighiting();
}

void FightingSystem::OnDisarm() { canPunch = canKick = true; }

void FightingSystem::OnPlayerDeath() {
    // For good: a revive never raises this event, so nothing needs to undo it.
    playerDead = true;
    // Closed, not just cut: a dead player's fists and foot must not go on hurting.
    StopFighiting();
}

void FightingSystem::Punch() {
    for (const Ref<HitDetectSystem>& hand : hands) {
        if (hand) hand->Attack();
    }
    if (foot) foot->Attack();
    fightingTime = 0.0f;
    punching = true;
    SetFighting(true);
    if (animator) animator->SetBool(kFighting, true);
}

void FightingSystem::Kick() {
    if (foot) foot->Attack();
    fightingTime = kKickHeadStart;
    SetFighting(true);
    if (animator) animator->SetBool(kKicking, true);
}

void FightingSystem::StopFighiting() {
    if (animator) {
        animator->applyRootMotion = false;
        animator->SetBool(kFighting, false);
        // A kick asked for but not yet thrown must not open the next window.
        animator->SetBool(kKicking, false);
    }
    punching = false;
    SetFighting(false);
    fightingTime = 0.0f;
    blowsInWindow_ = 0;
    // A model under the player that lunged with its blows comes back onto the body; an animator
    // on the player itself moved the body, which stays where the fight took it.
    if (animator && &animator->gameObject() != &gameObject()) {
        animator->transform().SetLocalPosition({});
        animator->transform().SetLocalRotation(Quaternion::identity());
    }
    for (const Ref<HitDetectSystem>& hand : hands) {
        if (hand) hand->StopAttack();
    }
    if (foot) foot->StopAttack();
}

void FightingSystem::SetAnimation(float anim_Value) {
    if (!animator) return;
    animator->SetBool(kFighting, true);
    animator->SetFloat(fightIDHash, anim_Value);
}

void FightingSystem::Press() {
    if (!fighting) {
        blowsInWindow_ = 0;
        SetAnimation(leftLeadNext_ ? kLeftLeadFightID : kRightLeadFightID);
        leftLeadNext_ = !leftLeadNext_;
    }
    ++blowsInWindow_;
    if (canKick && kickEveryBlow > 0 && blowsInWindow_ % kickEveryBlow == 0) {
        Kick();
    } else {
        Punch();
    }
}

void FightingSystem::Update() {
    if (playerDead) {
        SetFighting(false);
        return;
    }
    if (driveSystem && driveSystem->seated()) return;
    const float dt = Time::deltaTime();
    if (canPunch) {
        if (TouchControls::GetMouseButtonDown(0)) Press();
        if (fightingTime >= kWindowSeconds && fighting) {
            StopFighiting();
        } else {
            fightingTime += dt;
        }
    }
    // "Kicking" asks for one kick: once the combo has reached it, the next blow is a punch again.
    if (animator && animator->GetBool(kKicking) &&
        (animator->GetCurrentStateInfo().nameHash == kKickState ||
         animator->GetNextStateInfo().nameHash == kKickState)) {
        animator->SetBool(kKicking, false);
    }
    if (fighting) FaceTarget(dt);
}

void FightingSystem::FaceTarget(float dt) {
    HumanAI* first = ThirdPersonShooterController::FirstTarget();
    if (!first || !first->hitTransform) return;
    target = first->hitTransform;
    Transform& body = transform();
    const Vector3 aim = target->transform().position();
    const Vector3 to = aim - body.position();
    if (to.magnitude() >= kApproachDistance) return;

    const Vector3 euler = body.eulerAngles();
    const Quaternion desired = Quaternion::Euler(euler.x, std::atan2(to.x, to.z) * Mathf::Rad2Deg, euler.z);
    const float turn = Mathf::Clamp01(kTurnRate * dt);
    body.SetRotation(Quaternion::Lerp(body.rotation(), desired, turn));
    if (lookTransform) lookTransform->transform().SetRotation(Quaternion::Lerp(body.rotation(), desired, turn));

    const Vector3 from = body.position();
    const Vector3 onto = Vector3::Lerp(from, {aim.x, from.y, aim.z}, Mathf::Clamp01(kDriftRate * dt));
    // The capsule carries the drift, so the player closes in on the target's body without
    // walking into it or through a wall.
    if (auto* capsule = GetComponent<CharacterController>()) {
        capsule->Move(onto - from);
    } else {
        body.SetPosition(onto);
    }
}

void FightingSystem::SetFighting(bool value) {
    fighting = value;
    if (locomotion_) locomotion_->fighting = value;
}

}  // namespace rp
