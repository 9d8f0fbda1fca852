#include "player/ThirdPersonShooterController.h"

#include <algorithm>
#include <cmath>

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameStatics.h"
#include "platform/anim/Animator.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "player/ThirdPersonController.h"
#include "weapons/GunInfo.h"
#include "weapons/Weapon.h"

namespace rp {

namespace {
struct SharedTargets {
    std::vector<Ref<HumanAI>> targets;
    bool inRange = false;
};

SharedTargets& Shared() {
    static SharedTargets shared;
    static const bool registered = RegisterGameStaticReset([] { shared = SharedTargets{}; });
    (void)registered;
    return shared;
}

constexpr int kGunID = Animator::StringToHash("GunID");
constexpr int kAimID = Animator::StringToHash("AimID");
}  // namespace

std::vector<Ref<HumanAI>>& ThirdPersonShooterController::Targets() { return Shared().targets; }
bool& ThirdPersonShooterController::TargetIsInRange() { return Shared().inRange; }

bool ThirdPersonShooterController::hasTarget() { return FirstTarget() != nullptr; }

HumanAI* ThirdPersonShooterController::FirstTarget() {
    auto& targets = Targets();
    // A target destroyed without dying (its scene unloaded) is absent, not a crash.
    std::erase_if(targets, [](const Ref<HumanAI>& t) { return !t; });
    return targets.empty() ? nullptr : targets.front().get();
}

void ThirdPersonShooterController::AddTarget(HumanAI* target) {
    AddTargetAt(static_cast<int>(Targets().size()), target);
}

void ThirdPersonShooterController::AddTargetAt(int index, HumanAI* target) {
    // A body stays where it fell and a shot through it finds it again; the dead are never locked.
    if (!target || target->State() == AIState::dead) return;
    auto& targets = Targets();
    if (std::any_of(targets.begin(), targets.end(), [&](const Ref<HumanAI>& t) { return t.get() == target; })) return;
    // A human listed again (after a revive, or after the list was emptied) still holds his old
    // registration; keep one.
    target->OnDeathEvent.Remove(&ThirdPersonShooterController::RemoveTarget);
    target->OnDeathEvent.Add(&ThirdPersonShooterController::RemoveTarget);
    index = std::clamp(index, 0, static_cast<int>(targets.size()));
    targets.insert(targets.begin() + index, Ref<HumanAI>(target));
}

void ThirdPersonShooterController::RemoveTarget(HumanAI* target) {
    std::erase_if(Targets(), [&](const Ref<HumanAI>& t) { return !t || t.get() == target; });
}

RaycastHit ThirdPersonShooterController::raycastHit() const {
    RaycastHit hit;
    hit.point = lastHit_.point;
    hit.normal = lastHit_.normal;
    hit.distance = lastHit_.distance;
    hit.collider = lastHit_.collider.get();
    hit.rigidbody = lastHit_.rigidbody.get();
    return hit;
}

void ThirdPersonShooterController::Awake() {
    // The locomotion controller on the same object registers the player and announces it; one
    // path for both keeps the registry and the spawn event in step.
    thirdPersonController = GetComponent<ThirdPersonController>();
    audioSource = GetComponent<AudioSource>();
    animator = GetComponentInChildren<Animator>(true);
    mainCam = Camera::main();
}

void ThirdPersonShooterController::Start() {
    EventManager::InvokeOnCrosshairActivationEvent(false);
    if (SceneObject* aimCamera = GameController::PlayerAimCamera().get()) aimVirtualCamera = aimCamera;
    if (leftHandIK) leftHandIK->SetWeight(0.0f);
}

void ThirdPersonShooterController::OnEnable() {
    EventManager::AddOnPickItemEventListener({this, &ThirdPersonShooterController::OnPickItem});
    EventManager::AddOnPlayerDeathEventListener({this, &ThirdPersonShooterController::OnPlayerDeath});
    EventManager::AddOnDisarmEventListener({this, &ThirdPersonShooterController::OnDisarm});
}

void ThirdPersonShooterController::OnDisable() { StopListening(); }

void ThirdPersonShooterController::StopListening() {
    EventManager::RemoveOnPickItemEventListener({this, &ThirdPersonShooterController::OnPickItem});
    EventManager::RemoveOnPlayerDeathEventListener({this, &ThirdPersonShooterController::OnPlayerDeath});
    EventManager::RemoveOnDisarmEventListener({this, &ThirdPersonShooterController::OnDisarm});
    Targets().clear();
}

void ThirdPersonShooterController::OnPickItem(Weapon* item) {
    EventManager::InvokeOnCrosshairActivationEvent(true);
    currentGun = item;
    holdingGun = item != nullptr;
    if (!item) return;
    if (leftHandIK) {
        SceneObject* grip = item->GetIKTarget();
        leftHandIK->SetTarget(grip ? &grip->transform() : nullptr);
    }
    gunSpecs = item->gunInfo ? item->gunInfo->data.specs : GunSpecs{};
    tempFireRate = gunSpecs.fireRate;
    damage = gunSpecs.damage;
}

void ThirdPersonShooterController::OnDisarm() {
    EventManager::InvokeOnCrosshairActivationEvent(false);
    currentGun = nullptr;
    holdingGun = false;
}

// Nothing clears the flag: a death that ends in a revive never raises this event.
void ThirdPersonShooterController::OnPlayerDeath() {
    playerDead = true;
    StopListening();
}

void ThirdPersonShooterController::Update() {
    if (playerDead) return;
    CastAimRay();
    if (!TouchControls::GetMouseButton(0)) {
        OnAimStop();
        return;
    }
    // Without a gun the same button punches; the melee system answers it.
    if (holdingGun && currentGun) Fire();
}

void ThirdPersonShooterController::CastAimRay() {
    // A camera made after the player (a scene that builds its camera late) is found once it exists.
    if (!mainCam) mainCam = Camera::main();
    Camera* camera = mainCam.get();
    if (!camera) return;
    const Vector3 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f};
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(centre), hit, kAimRayLength, aimColliderLayerMask)) return;
    lastHit_ = KeptHit{hit.point, hit.normal, hit.distance, hit.collider, hit.rigidbody};
    mouseWorldPosition = hit.point;
    if (MultiAimConstraint* rig = aimRig.get()) rig->targetPoint = mouseWorldPosition;
    SceneObject* object = hit.gameObject();
    HumanAI* human = object ? object->GetComponent<HumanAI>() : nullptr;
    // Only someone already coming for the player is locked by looking; a passer-by is locked by a shot.
    if (human && (human->State() == AIState::Attack || human->State() == AIState::Chase)) AddTargetAt(0, human);
}

void ThirdPersonShooterController::Fire() {
    Weapon& gun = *currentGun;
    if (HumanAI* first = FirstTarget()) {
        currentTargetTransform = first->hitTransform ? first->hitTransform : Ref<SceneObject>(&first->gameObject());
        Transform& aimedAt = currentTargetTransform->transform();
        TargetIsInRange() = (aimedAt.position() - transform().position()).sqrMagnitude() < kShotRangeSquared;
        // Out of range only the first target counts: a nearer one further down the list waits.
        if (!TargetIsInRange()) return;
        gun.Shoot(raycastHit(), &aimedAt);
        OnAimStart();
        TurnToward(aimedAt.position());
        EventManager::InvokeOnAimEvent(true);
        // The body turns square to a locked target, so the chest needs no extra bend.
        if (aimRig) aimRig->SetWeight(0.0f);
        return;
    }
    gun.Shoot(raycastHit(), nullptr);
    OnAimStart();
    TurnToward(mouseWorldPosition);
    EventManager::InvokeOnAimEvent(true);
}

void ThirdPersonShooterController::TurnToward(const Vector3& point) {
    Transform& body = transform();
    const Vector3 to = point - body.position();
    if (to.x == 0.0f && to.z == 0.0f) return;
    Vector3 euler = body.rotation().eulerAngles();
    euler.y = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    body.SetRotation(Quaternion::Lerp(body.rotation(), Quaternion::Euler(euler), kTurnRate * Time::deltaTime()));
}

void ThirdPersonShooterController::OnAimStart() {
    if (isAiming) return;
    isAiming = true;
    if (SceneObject* camera = aimVirtualCamera.get()) camera->SetActive(true);
    if (ThirdPersonController* locomotion = thirdPersonController.get()) {
        locomotion->SetRotateOnMove(false);
        locomotion->SetSensitivity(aimSensitivity);
        locomotion->isAiming = true;
    }
    if (gameManagerAim) gameManagerAim(true);
    if (leftHandIK) leftHandIK->SetWeight(1.0f);
    if (aimRig) aimRig->SetWeight(1.0f);
    if (Animator* a = animator.get(); a && holdingGun) {
        Weapon* gun = currentGun.get();
        a->SetFloat(kGunID, gun && gun->gunInfo ? gun->gunInfo->gunAnimID : 0.0f);
        a->SetFloat(kAimID, kFiringAimID);
    }
}

// Runs on every frame the button is up, so each step must be harmless to repeat.
void ThirdPersonShooterController::OnAimStop() {
    if (!holdingGun) return;
    isAiming = false;
    if (SceneObject* camera = aimVirtualCamera.get()) camera->SetActive(false);
    if (ThirdPersonController* locomotion = thirdPersonController.get()) {
        locomotion->SetRotateOnMove(true);
        locomotion->SetSensitivity(normalSensitivity);
        locomotion->isAiming = false;
    }
    if (aimRig) aimRig->SetWeight(0.0f);
    if (leftHandIK) leftHandIK->SetWeight(0.0f);
    if (Animator* a = animator.get()) {
        a->SetFloat(kAimID, 0.0f);
        a->SetFloat(kGunID, 0.0f);
    }
    if (gameManagerAim) gameManagerAim(false);
    EventManager::InvokeOnAimEvent(false);
}

}  // namespace rp
