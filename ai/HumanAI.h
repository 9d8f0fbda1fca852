#pragma once

#include <cstdint>
#include <vector>

#include "ai/AIState.h"
#include "ai/StuckWatch.h"
#include "core/EventList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace rp {

class AIShootingSystem;
class DriveVehicle;
class Animator;
class Health;
class HitDetectSystem;
class NavMeshAgent;
class Transform;
struct Vector3;

/// A non-player human: pedestrian, gangster, mission enemy, hostage or ally. A small state
/// machine over AIState. Writing a state runs that state's entry action first and stores the
/// state second, so an entry action still sees the state being left; writing the state it is
/// already in runs the entry again (its timers restart, none runs twice).
///
/// Scene data sets, per template: walkSpeed and runSpeed (agent metres per second), hands (the
/// fist detectors; an attacker stops as soon as the player is within reachingDistance, up to 3 m
/// away, so their volumes must reach that far), dollarTemplate (the cash note dropped at death),
/// bloodGrowingEffectTemplate (the pool left under the body), targetIdication (the mission
/// marker), hasGun and the initial currentState. The object carries a NavMeshAgent, a Health, an
/// AIShootingSystem (with the gun in currentGun for an armed human), a body Collider and an
/// Animator on it or below it. The body's layer must meet the vehicle layer for run-overs.
class HumanAI : public Component {
public:
    /// The gunfire beside this AI, taken when created.
    Ref<AIShootingSystem> shootingSystem;
    Ref<NavMeshAgent> agent;
    /// The first animator on the object or below it, taken when created.
    Ref<Animator> animator;
    /// Dropped at the body on death; may be empty.
    Prefab dollarTemplate;
    /// A blood pool left at the body on death (its root carries an Effect); may be empty.
    Prefab bloodGrowingEffectTemplate;
    /// Patrol points in order.
    std::vector<Ref<SceneObject>> waypoints;
    /// What a chase runs after and an attack faces: the player in practice.
    Ref<SceneObject> Target;
    /// Set while this AI is the player's ally; its absence stops the ally timers.
    Ref<SceneObject> AllyTransform;
    float walkSpeed = 1.5f;  ///< metres per second while patrolling
    float runSpeed = 5.0f;   ///< metres per second while chasing or following
    AIState currentState = AIState::Idle;
    /// May deactivate itself far from the player, and take its waypoints from its group.
    bool canBeDisabled = false;
    std::vector<Ref<HitDetectSystem>> hands;
    /// Where others aim: the hit point of this human's Health, taken when created.
    Ref<SceneObject> hitTransform;
    bool hasGun = false;
    /// Shown over the AI while it is a mission target (switched by the missions and population).
    Ref<SceneObject> targetIdication;
    Ref<Health> health;
    /// Raised once at death, with this human.
    EventList<HumanAI*> OnDeathEvent;
    bool handHitSystemActivated = false;
    bool attacking = false;
    /// Index into waypoints of the current patrol point; never reset, not even by a revive.
    std::int32_t currentDestinationIndex = 0;
    /// The waypoint group: its children are the patrol points.
    Ref<SceneObject> waypointsParent;
    bool autoPickChildWaypoints = false;
    /// Metres within which a waypoint, the player or the ally counts as reached; the attack range.
    float reachingDistance = 3.0f;
    /// Metres from the player beyond which a disableable AI switches itself off.
    std::int32_t deactivatingDistance = 70;
    /// Answered an alert already; never cleared.
    bool Informed = false;
    bool playerSpawned = false;
    Ref<SceneObject> playerTransform;

    /// Seconds after death before the body goes back to the pool.
    static constexpr float kDisableDelay = 5.0f;
    /// Seconds after a revive before the group's spawn points are switched on again.
    static constexpr float kSpawnPointsDelay = 10.0f;
    /// Height under which a human has gone through the street (at 0, kerbs a hand above it).
    static constexpr float kBelowGround = -0.5f;
    /// Hit points a revive gives, whatever the template's maximum.
    static constexpr std::int32_t kReviveHealth = 100;

    AIState State() const { return currentState; }
    void SetState(AIState state);

    void ChaseTarget(Transform* target);
    void GoToPoint(Transform* point);
    void SetAgentSpeed(float speed);
    void StartCheckingTarget();
    void StartCheckingAlly();
    void UpdateWaypoint();
    void PickChildWaypoints();
    void ClearWaypoints() { waypoints.clear(); }
    bool CheckAllyReached() const;
    bool CheckIsReachedToTarget(const Transform* target) const;
    /// The player's driving component while he sits in a car or on a motorbike, else none.
    DriveVehicle* CheckIfPlayerInVehicle() const;
    /// Boards the player's vehicle on its passenger seat, riding along as its mission object;
    /// nothing for a vehicle with neither car nor bike parts.
    void GetIntoCar(DriveVehicle* vehicle);
    /// Brings a dead or pooled AI back at `spawnPoint`, patrolling that point's group. The caller
    /// enables the component and activates the object.
    void Revive(Transform& spawnPoint);
    void EnableAISpawnPoints();

    /// Squared distance from this AI to `point`, truncated toward zero; out of range gives the
    /// smallest integer, as the hardware conversion does.
    std::int32_t SQRDistance(const Vector3& point) const;
    /// The player stands beyond deactivatingDistance.
    bool OutOfRange() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void EnterAction(AIState state);
    void EnterAttack();
    void StopMelee();
    void HideGun();
    void Flee();
    void FollowAly();
    bool PlayerWithinReach() const { return CheckIsReachedToTarget(PlayerTransform()); }
    Transform* PlayerTransform() const;

    void TargetCheck();
    void UpdateDestination();
    void KeepLookingAtTarget();
    void AllyCheck();
    void UpdateAllyDestination();
    void DisableAfterDelay();
    void WatchProgress();
    void WatchFooting();

    void OnPlayerSpawned(SceneObject* player);
    void OnPlayerDeath();
    void OnInformed();
    void OnDamage(std::int32_t damage);
    void OnHealthDeath();
    void SetColliderEnabled(bool value);

    StuckWatch stuckWatch_;
    /// Under the street already, and said so.
    bool belowGround_ = false;
};

}  // namespace rp
