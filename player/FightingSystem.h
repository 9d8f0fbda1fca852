#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class DriveVehicle;
class HitDetectSystem;
class ThirdPersonController;
class Weapon;

/// The player's bare hands. A press of the punch button opens a short fighting window: the
/// animator plays the punch combo, the fist and foot volumes hurt what they touch, and the body
/// turns toward and edges closer to the first locked target. Holding a gun switches it off.
class FightingSystem : public Component {
public:
    /// Seconds after the last press at which the window closes.
    static constexpr float kWindowSeconds = 0.4f;
    /// A kick starts its window this far below zero, so it lasts 0.9 s.
    static constexpr float kKickHeadStart = -0.5f;
    /// Only a target closer than this (metres, straight line) is turned to and approached.
    static constexpr float kApproachDistance = 10.0f;
    /// Fractions per second of the turn toward the target and of the drift to it.
    static constexpr float kTurnRate = 3.0f;
    static constexpr float kDriftRate = 0.5f;
    /// "FightID" a window opens with: the combo starts with the right fist below 0.5 and with
    /// the left above it, and successive windows alternate.
    static constexpr float kRightLeadFightID = 0.0f;
    static constexpr float kLeftLeadFightID = 1.0f;

    Ref<Animator> animator;
    /// Turned toward the target together with the body (scene data; may be empty).
    Ref<SceneObject> lookTransform;
    const int fightIDHash = Animator::StringToHash("FightID");
    bool fighting = false;
    /// Seconds since the last press.
    float fightingTime = 0.0f;
    /// A punch was thrown in the open window.
    bool punching = false;
    /// The hit point the body is turning toward.
    Ref<SceneObject> target;
    bool canPunch = true;
    bool canKick = true;
    std::vector<Ref<HitDetectSystem>> hands;
    Ref<HitDetectSystem> foot;
    bool playerDead = false;
    /// The driving component on the same object, if any: fists are off while seated.
    Ref<DriveVehicle> driveSystem;
    /// Every this many presses of one window the blow is a kick, so touch players kick without
    /// a button of its own; 0 never kicks.
    int kickEveryBlow = 3;

    void Punch();
    void Kick();
    void StopFighiting();
    void SetAnimation(float anim_Value);

    void OnPickItem(Weapon* item);
    void OnDisarm();
    void OnPlayerDeath();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// A press of the punch button: opens the window with the next lead hand, or carries the
    /// combo on with a punch or, every kickEveryBlow presses, a kick.
    void Press();
    void SetFighting(bool value);
    void FaceTarget(float dt);

    Ref<ThirdPersonController> locomotion_;
    int blowsInWindow_ = 0;
    bool leftLeadNext_ = false;
};

}  // namespace rp
