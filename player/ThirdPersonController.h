#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"
#include "player/FallRecovery.h"

namespace rp {

class Animator;
class AudioClip;
class AudioSource;
class Camera;
class CharacterController;
class Health;

/// The player on foot: walks, runs and sprints relative to the camera, turns smoothly toward
/// where it goes, jumps and falls, orbits the camera target from swipes, plays its steps, and
/// carries the player's side of death and revive. Creating it announces the player to the game.
class ThirdPersonController : public Component {
public:
    /// While true nothing moves: the player lies where it fell, waiting for a revive.
    bool dead = false;
    /// Kept for scene data; movement does not read it.
    bool canMove = false;

    float MoveSpeed = 2.0f;            ///< walking, m/s
    float SprintSpeed = 5.335f;        ///< running, stick past 0.9, m/s
    float RotationSmoothTime = 0.12f;  ///< seconds
    float SpeedChangeRate = 10.0f;     ///< 1/s
    float Sensitivity = 1.0f;          ///< camera orbit multiplier; aiming swaps it
    float JumpHeight = 1.2f;           ///< metres
    /// m/s². The gameplay scene zeroes it at spawn; RestoreGravity gives it back.
    float Gravity = kLoadedGravity;
    float JumpTimeout = 0.5f;   ///< seconds on the ground before the next jump
    float FallTimeout = 0.15f;  ///< seconds in the air before free fall shows
    bool Grounded = true;
    float GroundedOffset = -0.14f;  ///< metres; negative lifts the probe above the feet
    float GroundedRadius = 0.28f;   ///< metres
    LayerMask GroundLayers = LayerMask::Everything();
    /// Metres: a player below this height has fallen through the city and is put back on the
    /// nearest walkable point, as is one found inside scenery that streamed in around him.
    float FallLimit = -10.0f;
    /// What the follow camera orbits; this component sets its rotation.
    Ref<SceneObject> VeyraCameraTarget;
    float TopClamp = 70.0f;            ///< degrees
    float BottomClamp = -30.0f;        ///< degrees
    float CameraAngleOverride = 0.0f;  ///< degrees added to the pitch
    bool LockCameraPosition = false;

    /// Set by the shooter controller while it aims: the body turns but does not travel.
    bool isAiming = false;
    /// Set by the fighting system during a punch or kick: the same.
    bool fighting = false;
    /// Whether a rewarded advertisement could pay for a revive right now; the ads layer installs
    /// it. Without it every death is final.
    std::function<bool()> reviveOffer;

    /// Jump and landing sounds; read from the stored setting when enabled.
    bool SXF_On = false;
    std::vector<std::shared_ptr<const AudioClip>> footStepSFX;
    std::shared_ptr<const AudioClip> jumpSFX;
    std::shared_ptr<const AudioClip> landSFX;

    /// What a weightless player falls with once the city below him has loaded, m/s².
    static constexpr float kLoadedGravity = -15.0f;

    void SetSensitivity(float newSensitivity) { Sensitivity = newSensitivity; }
    void SetRotateOnMove(bool newRotateOnMove) { rotateOnMove_ = newRotateOnMove; }

    /// Listeners of the health and the event bus.
    void OnDeath();
    void OnDamage(std::int32_t damage);
    void OnRevived();
    void ToggleSFX(bool value);
    /// On OnEnvironmentLoaded (and the free-play timer of the gameplay scene): a weightless player
    /// falls again.
    void RestoreGravity();

    float speed() const { return speed_; }  ///< m/s this frame
    float animationBlend() const { return animationBlend_; }
    float targetRotation() const { return targetRotation_; }      ///< degrees
    float verticalVelocity() const { return verticalVelocity_; }  ///< m/s, up positive
    float cameraYaw() const { return cameraYaw_; }                ///< degrees
    float cameraPitch() const { return cameraPitch_; }            ///< degrees
    float footstepDelay() const { return footstepDelay_; }        ///< seconds between steps now
    bool rotateOnMove() const { return rotateOnMove_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void JumpAndGravity(bool jumpPressed, float dt);
    void GroundedCheck();
    void Move(float h, float v, bool sprintHeld, float dt);
    void PlayFootstep(float dt);
    void CameraRotation(float lookX, float lookY);
    float CameraHeading();
    void PlayAtFeet(const std::shared_ptr<const AudioClip>& clip) const;
    void PutBack(const Vector3& feet);

    float speed_ = 0.0f;
    float animationBlend_ = 0.0f;
    float targetRotation_ = 0.0f;
    float rotationVelocity_ = 0.0f;
    float verticalVelocity_ = 0.0f;
    float terminalVelocity_ = 53.0f;
    float jumpTimeoutDelta_ = 0.0f;
    float fallTimeoutDelta_ = 0.0f;
    float cameraYaw_ = 0.0f;
    float cameraPitch_ = 0.0f;
    float footstepDelay_ = 0.6f;
    float stepCountdown_ = 0.0f;
    bool landed_ = false;
    bool rotateOnMove_ = true;
    bool hasAnimator_ = false;
    FallRecovery recovery_;

    Ref<Animator> animator_;
    Ref<CharacterController> controller_;
    Ref<Camera> mainCamera_;
    Ref<Health> playerHealth_;
    Ref<AudioSource> aud_;
};

}  // namespace rp
