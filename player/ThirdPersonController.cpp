#include "player/ThirdPersonController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PlayerSettings.h"
#include "core/SoundSetting.h"
#include "core/UIEventManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "player/Health.h"
#include "player/LocomotionMath.h"

namespace rp {

namespace {
// Hashed once: the animator is written every frame.
constexpr int kSpeed = Animator::StringToHash("Speed");
constexpr int kGrounded = Animator::StringToHash("Grounded");
constexpr int kJump = Animator::StringToHash("Jump");
constexpr int kFreeFall = Animator::StringToHash("FreeFall");
constexpr int kMotionSpeed = Animator::StringToHash("MotionSpeed");
constexpr int kGunID = Animator::StringToHash("GunID");
constexpr int kDead = Animator::StringToHash("Dead");
constexpr int kRevive = Animator::StringToHash("Revive");
// Orbit degrees per unit of look at sensitivity 1. Look arrives as this frame's amount (the input
// layer turns a stick's rate into one), so it is not scaled by the frame time again; a sixth of a
// degree is what a unit gave at 60 frames a second when it was, so the feel there is unchanged.
constexpr float kOrbitDegreesPerLook = 10.0f / 60.0f;
}  // namespace

void ThirdPersonController::Awake() {
    // Everyone who needs the player hears of it now; late starters find it in the registry.
    GameController::AddPlayer(&gameObject());
    EventManager::InvokeOnPlayerSpawnedEvent(&gameObject());
    aud_ = GetComponent<AudioSource>();
    mainCamera_ = Camera::main();
    animator_ = GetComponentInChildren<Animator>(true);
}

void ThirdPersonController::Start() {
    hasAnimator_ = static_cast<bool>(animator_);
    controller_ = GetComponent<CharacterController>();
    jumpTimeoutDelta_ = JumpTimeout;
    fallTimeoutDelta_ = FallTimeout;
    recovery_.SetHome(transform().position());
    playerHealth_ = GetComponent<Health>();
    if (playerHealth_) {
        playerHealth_->stats.onDeath.Add({this, &ThirdPersonController::OnDeath});
        playerHealth_->stats.onDamage.Add({this, &ThirdPersonController::OnDamage});
    }
}

void ThirdPersonController::OnEnable() {
    EventManager::AddOnPlayerRevivedEventListener({this, &ThirdPersonController::OnRevived});
    EventManager::AddOnToggleSFXEventListener({this, &ThirdPersonController::ToggleSFX});
    EventManager::AddOnEnvironmentLoadedEventListener({this, &ThirdPersonController::RestoreGravity});
    // A fresh install keeps jumps and landings quiet until the player turns sound on.
    SXF_On = SoundEffectsOn(0);
}

void ThirdPersonController::OnDisable() {
    EventManager::RemoveOnPlayerRevivedEventListener({this, &ThirdPersonController::OnRevived});
    EventManager::RemoveOnToggleSFXEventListener({this, &ThirdPersonController::ToggleSFX});
    EventManager::RemoveOnEnvironmentLoadedEventListener({this, &ThirdPersonController::RestoreGravity});
}

void ThirdPersonController::Update() {
    if (dead) return;
    float dt = Time::deltaTime();
    JumpAndGravity(TouchControls::GetKeyDown(KeyCode::Space), dt);
    GroundedCheck();
    // Before the move: the capsule's own push out of an overlap could take him down through the
    // floor of a building that arrived around him.
    if (controller_) {
        if (std::optional<Vector3> to = recovery_.Check(*controller_, GroundLayers, Grounded, FallLimit)) {
            PutBack(*to);
            return;
        }
    }
    Move(TouchControls::GetAxis("Horizontal"), TouchControls::GetAxis("Vertical"),
         TouchControls::GetKey(KeyCode::LeftShift), dt);
}

void ThirdPersonController::LateUpdate() {
    if (dead) return;
    // A paused game holds the camera still, as it holds everything else.
    if (Time::deltaTime() <= 0.0f) return;
    const Vector2 look =
        PlayerSettings::AdjustLook(TouchControls::GetAxis("Mouse X"), TouchControls::GetAxis("Mouse Y"));
    CameraRotation(look.x, look.y);
}

void ThirdPersonController::JumpAndGravity(bool jumpPressed, float dt) {
    if (Grounded) {
        fallTimeoutDelta_ = FallTimeout;
        if (hasAnimator_ && animator_) {
            animator_->SetBool(kJump, false);
            animator_->SetBool(kFreeFall, false);
            // The probe still touches the ground for a frame or two after take-off; a body on
            // its way up has not landed, so the landing sound waits for the real touch-down.
            if (!landed_ && verticalVelocity_ <= 0.0f) {
                if (SXF_On) PlayAtFeet(landSFX);
                landed_ = true;
            }
        }
        if (verticalVelocity_ < 0.0f) verticalVelocity_ = LocomotionMath::kGroundedStickSpeed;
        if (jumpPressed && jumpTimeoutDelta_ <= 0.0f) {
            Grounded = false;
            verticalVelocity_ = LocomotionMath::JumpVelocity(JumpHeight, Gravity);
            if (hasAnimator_ && animator_) animator_->SetBool(kJump, true);
            landed_ = false;
            if (SXF_On) PlayAtFeet(jumpSFX);
        }
        if (jumpTimeoutDelta_ >= 0.0f) jumpTimeoutDelta_ -= dt;
    } else {
        jumpTimeoutDelta_ = JumpTimeout;
        if (fallTimeoutDelta_ >= 0.0f) {
            fallTimeoutDelta_ -= dt;
        } else if (hasAnimator_ && animator_) {
            animator_->SetBool(kFreeFall, true);
            landed_ = false;
        }
    }
    // Only a rise is capped; a fall keeps speeding up.
    if (verticalVelocity_ < terminalVelocity_) verticalVelocity_ += Gravity * dt;
}

void ThirdPersonController::GroundedCheck() {
    // Without a physics world there is no ground to find; the last answer stands.
    if (PhysicsWorld::Current()) {
        Vector3 p = transform().position();
        Grounded = Physics::CheckSphere({p.x, p.y - GroundedOffset, p.z}, GroundedRadius, GroundLayers,
                                        QueryTriggerInteraction::Ignore);
    }
    if (hasAnimator_ && animator_) animator_->SetBool(kGrounded, Grounded);
}

void ThirdPersonController::Move(float h, float v, bool sprintHeld, float dt) {
    LocomotionMath::Gait gait = LocomotionMath::ChooseGait(h, v, sprintHeld, MoveSpeed, SprintSpeed);
    footstepDelay_ = gait.footstepDelay;
    float target = gait.targetSpeed;

    float inputMagnitude = 0.0f;
    float squared = h * h + v * v;
    if (squared >= 1e-10f) {
        float length = std::sqrt(squared);
        if (length > 1e-5f) {
            h /= length;
            v /= length;
        }
        inputMagnitude = 1.0f;
        if (target > 0.0f && Grounded) PlayFootstep(dt);
    }

    Vector3 velocity = controller_ ? controller_->velocity() : Vector3{};
    float current = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    speed_ = LocomotionMath::StepSpeed(current, target, inputMagnitude, dt, SpeedChangeRate);
    animationBlend_ += (target - animationBlend_) * Mathf::Clamp01(dt * SpeedChangeRate);

    if (inputMagnitude > 0.0f) {
        targetRotation_ = LocomotionMath::StickHeading(h, v) + CameraHeading();
        float yaw = LocomotionMath::SmoothDampAngle(transform().eulerAngles().y, targetRotation_, rotationVelocity_,
                                                    RotationSmoothTime, dt);
        if (rotateOnMove_) transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    }

    Vector3 horizontal{};
    // A punch or an aimed gun plants the feet; the body still turns to face.
    if (!fighting && !isAiming)
        horizontal = Quaternion::Euler(0.0f, targetRotation_, 0.0f) * Vector3::forward() * (speed_ * dt);

    if (hasAnimator_ && animator_) {
        animator_->SetFloat(kSpeed, animationBlend_);
        animator_->SetFloat(kMotionSpeed, inputMagnitude);
    }

    if (controller_) controller_->Move(horizontal + Vector3{0.0f, verticalVelocity_ * dt, 0.0f});
}

void ThirdPersonController::PlayFootstep(float dt) {
    if (footStepSFX.empty()) return;
    if (StoredSoundSetting(1) == 0) return;
    // A step is due once the countdown runs out; adding the interval (rather than restarting it)
    // keeps the cadence at exactly one step per interval whatever the frame rate.
    if (stepCountdown_ <= 0.0f) {
        auto index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(footStepSFX.size())));
        if (aud_ && footStepSFX[index]) aud_->PlayOneShot(footStepSFX[index]);
        stepCountdown_ = std::max(stepCountdown_, -dt) + footstepDelay_;
    }
    stepCountdown_ -= dt;
}

void ThirdPersonController::CameraRotation(float lookX, float lookY) {
    // Sideways look turns the camera and upward look raises it, whatever device gives it.
    cameraYaw_ += Sensitivity * lookX * kOrbitDegreesPerLook;
    cameraPitch_ += Sensitivity * lookY * -kOrbitDegreesPerLook;
    cameraYaw_ =
        LocomotionMath::ClampAngle(cameraYaw_, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    cameraPitch_ = LocomotionMath::ClampAngle(cameraPitch_, BottomClamp, TopClamp);
    if (VeyraCameraTarget) {
        VeyraCameraTarget->transform().SetRotation(
            Quaternion::Euler(cameraPitch_ + CameraAngleOverride, cameraYaw_, 0.0f));
    }
}

float ThirdPersonController::CameraHeading() {
    if (!mainCamera_) mainCamera_ = Camera::main();
    return mainCamera_ ? mainCamera_->transform().eulerAngles().y : 0.0f;
}

void ThirdPersonController::PutBack(const Vector3& feet) {
    transform().SetPosition(feet);
    Physics::SyncTransforms();
    verticalVelocity_ = 0.0f;
}

void ThirdPersonController::PlayAtFeet(const std::shared_ptr<const AudioClip>& clip) const {
    if (clip) AudioSource::PlayClipAtPoint(clip, transform().position());
}

void ThirdPersonController::OnDeath() {
    if (!reviveOffer || !reviveOffer()) {
        EventManager::InvokeOnPlayerDeathEvent();
        return;
    }
    if (animator_) {
        animator_->SetFloat(kGunID, 0.0f);
        animator_->SetTrigger(kDead);
    }
    dead = true;
    EventManager::InvokeOnPlayerLowHealthEvent();
}

void ThirdPersonController::OnDamage(std::int32_t /*damage*/) { UIEventManager::InvokeOnUpdatePlayerHealthUIEvent(); }

void ThirdPersonController::OnRevived() {
    if (playerHealth_) playerHealth_->FillHealth();
    UIEventManager::InvokeOnUpdatePlayerHealthUIEvent();
    if (animator_) animator_->SetTrigger(kRevive);
    dead = false;
}

void ThirdPersonController::ToggleSFX(bool value) { SXF_On = value; }

void ThirdPersonController::RestoreGravity() {
    // Only a weightless player is given gravity: a later district's arrival must not undo a
    // gravity that scene data chose.
    if (Gravity == 0.0f) Gravity = kLoadedGravity;
}

}  // namespace rp
