/*
 * Runs a human as a state machine driven by named timers. SetState performs a state's entry
 * action, which starts or cancels the timers; their callbacks steer the agent, compare distances
 * and call SetState again. Player, alert, damage and death events push the state from outside.
 * LateUpdate separately sends distant humans back to the pool and watches for ones that make no
 * headway. A death disables the component, leaves the body for a delay and then switches it off;
 * Revive makes the same object ready for another spawn point.
 */
#include "ai/HumanAI.h"

#include <algorithm>
#include <limits>

#include "ai/AIPopulation.h"
#include "ai/AIShootingSystem.h"
#include "ai/AITrace.h"
#include "ai/RandomRunPoints.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/LayerIndex.h"
#include "missions/StoryModeLevelData.h"
#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/DriveVehicle.h"
#include "platform/anim/Animator.h"
#include "platform/app/Debug.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Objects.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "player/Health.h"
#include "player/HitDetectSystem.h"
#include "player/ThirdPersonShooterController.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"
#include "weapons/Weapon.h"

namespace rp {

namespace {
// Hashed at compile time, so the animator calls below pass integers. The strings must match the
// parameter names in the animator's own data.
constexpr int kSpeed = Animator::StringToHash("Speed");
constexpr int kShooting = Animator::StringToHash("Shooting");
constexpr int kFighting = Animator::StringToHash("Fighting");
constexpr int kShoot = Animator::StringToHash("Shoot");
constexpr int kOnBike = Animator::StringToHash("OnBike");
constexpr int kInCar = Animator::StringToHash("InCar");
constexpr int kHostaged = Animator::StringToHash("Hostaged");
constexpr int kTied = Animator::StringToHash("Tied");

constexpr float kCheckPeriod = 0.1f;
constexpr float kDestinationPeriod = 0.3f;
constexpr float kLookPeriod = 0.01f;
/// How fast an attacker swings round to face the player: a blend factor per second.
constexpr float kTurnRate = 15.0f;
/// Metres past the reaching distance within which a walker counts as arrived, not stuck.
constexpr float kArrivedSlack = 0.5f;

// Asked before a destination is set or progress is judged. Null is tested first, so callers may
// pass an empty reference.
bool AgentCanWalk(const NavMeshAgent* agent) { return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh(); }

// The player's car keeps its status on its own parts; a traffic car taken over by the player
// would say so on its traffic driver. Either way only the player at the wheel kills on contact.
bool DrivenByPlayer(const SceneObject& vehicle) {
    if (const auto* car = vehicle.GetComponentInParent<CarComponents>();
        car && car->vehicleStatus == VehicleStatus::Player)
        return true;
    const auto* traffic = vehicle.GetComponentInParent<AIVehicle>();
    return traffic && traffic->vehicleStatus == VehicleStatus::Player;
}
}  // namespace

// The components are fetched before the switch because its cases already use them: SetAgentSpeed
// needs both the agent and the animator.
void HumanAI::Awake() {
    agent = GetComponent<NavMeshAgent>();
    animator = GetComponentInChildren<Animator>(true);
    shootingSystem = GetComponent<AIShootingSystem>();
    health = GetComponent<Health>();
    if (health) hitTransform = &health->hitTransform().gameObject();
    // The scene's initial state takes effect without its entry action: a seated or tied human
    // is posed, an alerted one stands, and none of them starts a timer.
    switch (currentState) {
        case AIState::OnBike:
            if (animator) animator->SetBool(kOnBike, true);
            break;
        case AIState::InCar:
            if (animator) animator->SetBool(kInCar, true);
            break;
        case AIState::Alert:
            SetAgentSpeed(0.0f);
            break;
        case AIState::Tied:
            if (animator) animator->SetBool(kHostaged, true);
            break;
        default:
            break;
    }
}

void HumanAI::OnEnable() {
    EventManager::AddOnPlayerDeathEventListener({this, &HumanAI::OnPlayerDeath});
    // The player is taken before the state is entered below. A follower depends on that order:
    // OnPlayerSpawned fills AllyTransform, and AllyCheck cancels itself when it finds that empty.
    if (SceneObject* player = GameController::GetPlayer()) {
        OnPlayerSpawned(player);
    } else {
        EventManager::AddOnPlayerSpawnedEventListener({this, &HumanAI::OnPlayerSpawned});
    }
    // OnDisable cancelled every timer, so the two states that walk by timer alone are entered
    // again to restart theirs.
    if (currentState == AIState::Patroll || currentState == AIState::Follow) EnterAction(currentState);
    if (health) {
        // Health drops every listener when its object goes inactive; a human disabled on its own
        // (a death) still has its listeners there, so take ours off before adding them again.
        health->stats.onDamage.Remove({this, &HumanAI::OnDamage});
        health->stats.onDamage.Add({this, &HumanAI::OnDamage});
        health->stats.onDeath.Remove({this, &HumanAI::OnHealthDeath});
        health->stats.onDeath.Add({this, &HumanAI::OnHealthDeath});
    }
    // Paired with the decrement in OnDisable. A death disables the component at once, so a body
    // still lying in the street no longer counts against the population's limit.
    ++AIPopulation::ActivatedAICount();
    stuckWatch_.Reset();
}

void HumanAI::OnDisable() {
    EventManager::RemoveOnPlayerDeathEventListener({this, &HumanAI::OnPlayerDeath});
    // This listener is added on entering Alert and not by OnEnable, so a human switched on again
    // hears alerts only after Alert is entered anew.
    EventManager::RemoveOnInformAlertEnemiesEventListener({this, &HumanAI::OnInformed});
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &HumanAI::OnPlayerSpawned});
    ClearWaypoints();
    CancelInvoke();
    --AIPopulation::ActivatedAICount();
}

void HumanAI::LateUpdate() {
    // Allies, tied humans and enemy groups have canBeDisabled off, so distance alone does not
    // remove them. The return below skips the watches for a human that has just been switched off.
    if (canBeDisabled && playerSpawned && OutOfRange()) {
        AITrace::Event("ai_out_of_range", gameObject());
        gameObject().SetActive(false);
        return;
    }
    WatchProgress();
    WatchFooting();
}

void HumanAI::WatchFooting() {
    const bool below = transform().position().y < kBelowGround;
    // Only the step from above to below is written. A human that comes back up and sinks again is
    // written a second time.
    if (below && !belowGround_) AITrace::BelowGround(gameObject());
    belowGround_ = below;
}

// There is no early exit for an unchanged state: setting the same state again repeats its entry
// action, although the trace then stays silent. While the action runs, currentState still holds
// the old state.
void HumanAI::SetState(AIState state) {
    const AIState from = currentState;
    EnterAction(state);
    currentState = state;
    AITrace::StateChange(gameObject(), from, state);
}

void HumanAI::EnterAction(AIState state) {
    switch (state) {
        case AIState::Idle:
            SetAgentSpeed(0.0f);
            if (animator) {
                animator->SetBool(kShooting, false);
                animator->SetBool(kFighting, false);
            }
            // The ally timers are left running on purpose: an ally who has reached the player
            // stands in Idle, and AllyCheck has to go on to put him back into Follow when the
            // player leaves.
            CancelInvoke("UpdateDestination");
            break;
        case AIState::Patroll:
            // PickChildWaypoints refuses to work without this flag. SpawnGroup therefore clears it
            // after activation, since activation passes through Patroll and sets it.
            autoPickChildWaypoints = true;
            InvokeRepeating("UpdateWaypoint", 0.0f, kCheckPeriod, [this] { UpdateWaypoint(); });
            HideGun();
            break;
        case AIState::Chase:
            SetAgentSpeed(runSpeed);
            // Sets Target as well as the route, provided the agent can walk. EnterAttack and
            // KeepLookingAtTarget rely on that Target later.
            ChaseTarget(PlayerTransform());
            // The waypoint timer has to go: ten times a second it would send the human back to its
            // route at walking speed, against the chase set up here.
            CancelInvoke("UpdateWaypoint");
            StartCheckingTarget();
            if (shootingSystem) shootingSystem->shooting = false;
            // While chasing, the body no longer needs turning by hand; Attack starts this timer
            // again.
            CancelInvoke("KeepLookingAtTarget");
            InvokeRepeating("UpdateDestination", 0.0f, kDestinationPeriod, [this] { UpdateDestination(); });
            ThirdPersonShooterController::AddTarget(this);
            // Undoes HideGun, which put the gun out of sight when the human went on patrol.
            if (hasGun && shootingSystem && shootingSystem->currentGun) {
                shootingSystem->currentGun->gameObject().SetActive(true);
            }
            break;
        case AIState::Run:
            StartCheckingTarget();
            Flee();
            // A human who has run far enough from the player may now return to the pool, even if
            // it was protected before.
            canBeDisabled = true;
            break;
        case AIState::Attack:
            EnterAttack();
            break;
        case AIState::OnBike:
            if (animator) animator->SetBool(kOnBike, true);
            break;
        case AIState::InCar:
            if (animator) animator->SetBool(kInCar, true);
            break;
        case AIState::Alert:
            // One registration however often the state is written: the alert is answered once.
            EventManager::RemoveOnInformAlertEnemiesEventListener({this, &HumanAI::OnInformed});
            // OnInformed answers by starting a chase. Until then the human stands still, with no
            // waypoints to draw it away.
            EventManager::AddOnInformAlertEnemiesEventListener({this, &HumanAI::OnInformed});
            SetAgentSpeed(0.0f);
            ClearWaypoints();
            break;
        case AIState::Follow:
            FollowAly();
            break;
        case AIState::Tied:
            if (animator) animator->SetBool(kTied, true);
            canBeDisabled = false;
            break;
        case AIState::dead:
        case AIState::Hit:
            break;
    }
}

// Chooses between gun and fists. The gun needs a Target, so an armed human without one falls
// through to the melee branch. There the attacking flag keeps a repeated entry from starting the
// punches twice, and handHitSystemActivated does the same for the hands; StopMelee clears both.
// Either way the human then keeps turning towards its Target.
void HumanAI::EnterAttack() {
    SetAgentSpeed(0.0f);
    if (hasGun && Target) {
        if (animator) animator->SetBool(kShoot, true);
        if (shootingSystem) shootingSystem->Shoot(&Target->transform());
    } else if (!attacking) {
        if (animator) animator->SetBool(kFighting, true);
        attacking = true;
        if (!handHitSystemActivated) {
            for (auto& hand : hands) {
                if (hand) hand->Attack();
            }
            handHitSystemActivated = true;
        }
    }
    InvokeRepeating("KeepLookingAtTarget", 0.0f, kLookPeriod, [this] { KeepLookingAtTarget(); });
}

// Clears the Shoot flag along with the fighting one, so it ends the animation of either kind of
// attack. The hands are told to stop only if they were started.
void HumanAI::StopMelee() {
    if (handHitSystemActivated) {
        for (auto& hand : hands) {
            if (hand) hand->StopAttack();
        }
        handHitSystemActivated = false;
    }
    if (animator) {
        animator->SetBool(kShoot, false);
        animator->SetBool(kFighting, false);
    }
    attacking = false;
}

void HumanAI::HideGun() {
    if (hasGun && shootingSystem && shootingSystem->currentGun) {
        shootingSystem->currentGun->gameObject().SetActive(false);
    }
}

void HumanAI::ChaseTarget(Transform* target) {
    // Comes before the checks, so an attack ends even when there is no target or the agent cannot
    // walk.
    StopMelee();
    if (!target || !AgentCanWalk(agent.get())) return;
    Target = &target->gameObject();
    SetAgentSpeed(runSpeed);
    agent->SetDestination(target->position());
}

// Tests only that an agent exists: UpdateWaypoint and WatchProgress have both passed AgentCanWalk
// before they call it. A null point leaves the present destination and speed as they are.
void HumanAI::GoToPoint(Transform* point) {
    if (!point || !agent) return;
    agent->SetDestination(point->position());
    SetAgentSpeed(walkSpeed);
}

void HumanAI::SetAgentSpeed(float speed) {
    if (!agent) return;
    // Agent and animator get the same number, so the legs keep pace with the movement. Setting the
    // agent's speed directly would leave the animation behind.
    agent->SetSpeed(speed);
    if (animator) animator->SetFloat(kSpeed, speed);
}

void HumanAI::StartCheckingTarget() {
    InvokeRepeating("TargetCheck", 0.0f, kCheckPeriod, [this] { TargetCheck(); });
}

void HumanAI::StartCheckingAlly() {
    InvokeRepeating("AllyCheck", 0.0f, kCheckPeriod, [this] { AllyCheck(); });
}

void HumanAI::UpdateWaypoint() {
    if (!AgentCanWalk(agent.get())) return;
    const auto count = static_cast<std::int32_t>(waypoints.size());
    // An index left over from an earlier, larger group leaves the human standing.
    if (currentDestinationIndex < 0 || currentDestinationIndex >= count) return;
    Transform* current = waypoints[static_cast<std::size_t>(currentDestinationIndex)]
                             ? &waypoints[static_cast<std::size_t>(currentDestinationIndex)]->transform()
                             : nullptr;
    if (current && CheckIsReachedToTarget(current)) {
        // Steps round the route in a circle. With four waypoints, index 2 becomes 3, and index 3
        // becomes 3 + 1 - 4 = 0; a single waypoint stays at 0.
        currentDestinationIndex =
            currentDestinationIndex < count - 1 ? currentDestinationIndex + 1 : currentDestinationIndex + 1 - count;
        const auto& next = waypoints[static_cast<std::size_t>(currentDestinationIndex)];
        GoToPoint(next ? &next->transform() : nullptr);
    } else {
        // Repeated on each tick until the point is reached, which also restores the walking speed
        // after something has set it to zero.
        GoToPoint(current);
    }
}

void HumanAI::PickChildWaypoints() {
    // Fills only an empty list, so calling it twice does not double the route. The waypoints are
    // the children of the spawn point's parent, which takes in the spawn point itself.
    if (!waypoints.empty() || !canBeDisabled || !autoPickChildWaypoints || !waypointsParent) return;
    for (Transform* child : waypointsParent->transform().children()) waypoints.emplace_back(&child->gameObject());
}

bool HumanAI::CheckAllyReached() const {
    if (!AllyTransform) {
        Debug::Log("NO Ally");
        return false;
    }
    return PlayerWithinReach();
}

bool HumanAI::CheckIsReachedToTarget(const Transform* target) const {
    if (!target) return false;
    // The squared distance has lost its fraction, so the reach is slightly longer than the field
    // says. With 1.5 the left side is 2.25: a squared distance of 2.9 is cut to 2 and counts as
    // reached, while 3.0 does not, which puts the edge near 1.73 metres.
    return reachingDistance * reachingDistance > static_cast<float>(SQRDistance(target->position()));
}

std::int32_t HumanAI::SQRDistance(const Vector3& point) const {
    const float squared = (point - transform().position()).sqrMagnitude();
    // Not-a-number, infinity and anything past the integer range all read as the smallest
    // integer, the hardware conversion's answer, instead of undefined behaviour.
    if (!(squared < 2147483648.0f)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(squared);
}

bool HumanAI::OutOfRange() const {
    Transform* player = PlayerTransform();
    if (!player) return false;
    // Widened before multiplying: a distance of 50000 squares to 2.5 billion, more than 32 bits
    // can hold. A human exactly at the limit stays.
    const std::int64_t limit = std::int64_t{deactivatingDistance} * deactivatingDistance;
    return SQRDistance(player->position()) > limit;
}

Transform* HumanAI::PlayerTransform() const { return playerTransform ? &playerTransform->transform() : nullptr; }

void HumanAI::Flee() {
    if (!agent) agent = GetComponent<NavMeshAgent>();
    const auto& points = RandomRunPoints::RunPoints();
    // With no run points there is nowhere to go: the human stays where it is.
    if (points.empty()) return;
    // The last run point is never drawn; with a single one, that one.
    const int index = Random::Range(0, static_cast<int>(points.size()) - 1);
    // The upper bound of the draw is exclusive: five points give Range(0, 4), so an index from 0
    // to 3.
    const auto& point = points[static_cast<std::size_t>(index)];
    if (point && AgentCanWalk(agent.get())) agent->SetDestination(point->transform().position());
}

// Uses two timers: AllyCheck decides between Follow and Idle, and UpdateAllyDestination renews the
// route while the player is out of reach. Each cancels itself once AllyTransform is empty.
void HumanAI::FollowAly() {
    StartCheckingAlly();
    InvokeRepeating("UpdateAllyDestination", 0.0f, kCheckPeriod, [this] { UpdateAllyDestination(); });
    SetAgentSpeed(runSpeed);
    canBeDisabled = false;
}

void HumanAI::TargetCheck() {
    if (!PlayerTransform()) return;
    const bool withinReach = PlayerWithinReach();
    // The state is compared first so that Attack is entered once on coming within reach, not again
    // at every tick while the player stays there.
    if (withinReach && currentState != AIState::Attack) {
        SetState(AIState::Attack);
    } else if (!withinReach && currentState != AIState::Chase) {
        SetState(AIState::Chase);
    }
}

void HumanAI::UpdateDestination() {
    SceneObject* player = GameController::GetPlayer();
    if (player && AgentCanWalk(agent.get())) agent->SetDestination(player->transform().position());
}

void HumanAI::KeepLookingAtTarget() {
    if (!Target) return;
    const Vector3 toTarget = Target->transform().position() - transform().position();
    // A zero vector has no direction to turn to, so a human standing exactly on its target keeps
    // its facing.
    if (toTarget.sqrMagnitude() <= 0.0f) return;
    const Vector3 current = transform().eulerAngles();
    const float yaw = Quaternion::LookRotation(toTarget).eulerAngles().y;
    // Only the yaw comes from the target; pitch and roll stay as they are, so the body does not
    // tilt towards someone higher or lower.
    const Quaternion facing = Quaternion::Euler(current.x, yaw, current.z);
    // With a delta time of 1/60 second the blend is 15 / 60 = 0.25: a human 90 degrees off turns
    // 22.5 degrees in one call, and the turn slows as the angle closes.
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), facing, Time::deltaTime() * kTurnRate));
}

void HumanAI::AllyCheck() {
    if (!AllyTransform) {
        CancelInvoke("AllyCheck");
        return;
    }
    const bool withinReach = PlayerWithinReach();
    if (withinReach && currentState != AIState::Idle) {
        Debug::Log("Checking if reached");
        if (DriveVehicle* vehicle = CheckIfPlayerInVehicle()) {
            GetIntoCar(vehicle);
        } else {
            Debug::Log("Player didn't detected");
        }
        SetState(AIState::Idle);
    } else if (!withinReach && currentState != AIState::Follow) {
        SetState(AIState::Follow);
    }
}

DriveVehicle* HumanAI::CheckIfPlayerInVehicle() const {
    Transform* player = PlayerTransform();
    DriveVehicle* drive = player ? player->gameObject().GetComponent<DriveVehicle>() : nullptr;
    // A driving component alone is not enough: the player must be seated, otherwise the ally just
    // waits beside him.
    if (!drive || !drive->seated()) return nullptr;
    Debug::Log("Got Drive Component");
    return drive;
}

void HumanAI::GetIntoCar(DriveVehicle* vehicle) {
    Debug::Log("Boarding {}", vehicle ? vehicle->gameObject().name() : std::string("nothing"));
    if (!vehicle) return;
    // The vehicle is settled before anything changes: a car is looked for first, then a bike, and
    // with neither the method leaves the ally as it was, its timers still running.
    Activatable* parts = nullptr;
    SceneObject* seat = nullptr;
    AIState seated = AIState::InCar;
    if (CarComponents* car = vehicle->carComponents.get()) {
        parts = car;
        seat = car->secondSitPoint.get();
    } else if (BikeComponents* bike = vehicle->bikeComponents.get()) {
        parts = bike;
        seat = bike->secondSitPoint.get();
        seated = AIState::OnBike;
    } else {
        return;
    }
    CancelInvoke("AllyCheck");
    CancelInvoke("UpdateAllyDestination");
    if (animator) animator->SetBool(seated == AIState::InCar ? kInCar : kOnBike, true);
    currentState = seated;
    // An enabled agent moves its own object across the navmesh and would pull the passenger away
    // from the seat. The collider goes off too, so the body does not push against the vehicle it
    // sits in.
    if (agent) agent->SetEnabled(false);
    SetColliderEnabled(false);
    parts->MissionObject = true;
    // Seated, the passenger rides along: the seat carries it wherever the vehicle goes.
    if (seat) {
        transform().SetParent(&seat->transform());
        transform().SetPositionAndRotation(seat->transform().position(), seat->transform().rotation());
    }
    AITrace::Event("ai_boarded", gameObject());
}

void HumanAI::UpdateAllyDestination() {
    if (!AllyTransform) {
        CancelInvoke("UpdateAllyDestination");
        return;
    }
    Transform* player = PlayerTransform();
    if (player && AgentCanWalk(agent.get()) && !PlayerWithinReach()) agent->SetDestination(player->position());
}

void HumanAI::OnPlayerSpawned(SceneObject* player) {
    if (!player) return;
    playerTransform = player;
    // Only a human already in Follow at this moment takes the player as its ally.
    if (currentState == AIState::Follow) AllyTransform = player;
    playerSpawned = true;
}

void HumanAI::OnPlayerDeath() {
    if (animator) {
        animator->SetBool(kFighting, false);
        // Has to be cleared here: the entry action of Idle resets Shooting and Fighting but leaves
        // Shoot alone.
        animator->SetBool(kShoot, false);
    }
    SetState(AIState::Idle);
    EventManager::InvokeOnCrosshairActivationEvent(false);
}

void HumanAI::OnInformed() {
    // Answers one alert; while Informed is set, later ones do not restart the chase.
    if (Informed) return;
    AITrace::Event("ai_alert", gameObject());
    SetState(AIState::Chase);
    Informed = true;
}

void HumanAI::OnDamage(std::int32_t /*damage*/) {
    // A hit also breaks off an attack, since entering Chase calls StopMelee. If the player is
    // still within reach, TargetCheck then leads back to Attack.
    if (currentState != AIState::Chase) SetState(AIState::Chase);
}

void HumanAI::OnHealthDeath() {
    if (currentState == AIState::dead) return;
    // Written before the remaining steps, so a second death signal stops at the test above and the
    // death is reported and counted once. Both lost health and a collision with the player's
    // vehicle end up here.
    currentState = AIState::dead;
    CancelInvoke();
    // The fists close with the body: a revived walker must not come back punching.
    StopMelee();
    // Stopped, not reset: the body keeps its route but goes nowhere.
    if (agent) agent->SetIsStopped(true);
    SetEnabled(false);
    SetColliderEnabled(false);
    // Must follow SetEnabled(false): OnDisable cancels all of this component's timers and would
    // take this one with them, leaving the body in the street for good.
    Invoke("DisableAfterDelay", kDisableDelay, [this] { DisableAfterDelay(); });
    // CitizenAIController listens here for its enemy groups; the last death of a checkpoint group
    // completes the checkpoint from inside this call.
    OnDeathEvent.Raise(this);
    StoryModeLevelData::CountEnemyDeath();
    ClearWaypoints();
    HideGun();
    const Vector3 at = transform().position();
    if (dollarTemplate) Instantiate(dollarTemplate, at);
    if (bloodGrowingEffectTemplate) Instantiate(bloodGrowingEffectTemplate, at);
    AITrace::Event("ai_death", gameObject());
}

void HumanAI::DisableAfterDelay() {
    // From here on the human can be used again, because ActivateNewAI takes only those whose
    // object is inactive.
    gameObject().SetActive(false);
    // Pooled bodies wait in Patroll, so a revive finds them ready to walk.
    SetState(AIState::Patroll);
    attacking = false;
}

void HumanAI::Revive(Transform& spawnPoint) {
    waypointsParent = spawnPoint.parent() ? &spawnPoint.parent()->gameObject() : nullptr;
    transform().SetPosition(spawnPoint.position());
    // A human last used in an enemy group may still have canBeDisabled off, in which case this
    // picks nothing. ActivateNewAI sets the flag afterwards and calls the method again.
    PickChildWaypoints();
    SetColliderEnabled(true);
    Invoke("EnableAISpawnPoints", kSpawnPointsDelay, [this] { EnableAISpawnPoints(); });
    // Also takes the state out of dead; otherwise OnHealthDeath would ignore the next death.
    SetState(AIState::Patroll);
    if (Collider* spawnCollider = spawnPoint.gameObject().GetComponent<Collider>()) spawnCollider->SetEnabled(true);
    if (health) {
        health->stats.health = kReviveHealth;
        health->stats.isDead = false;
    }
    reachingDistance = 3.0f;
    HideGun();
    // The death stopped the agent; a body brought back must walk again.
    if (agent) agent->SetIsStopped(false);
    stuckWatch_.Reset();
    AITrace::Event("ai_revive", gameObject());
}

void HumanAI::EnableAISpawnPoints() {
    // Read when the timer fires, not when it was set: SpawnGroup may have cleared the parent in
    // the meantime, and then there is nothing to switch on.
    if (!waypointsParent) return;
    for (Transform* child : waypointsParent->transform().children()) child->gameObject().SetActive(true);
}

void HumanAI::OnCollisionEnter(const Collision& collision) {
    SceneObject& other = collision.gameObject();
    // The layer is compared first, which spares the search up through the vehicle's parents on
    // ordinary contacts.
    if (other.layer() != LayerIndex::VehicleHitLayer || !health) return;
    if (!DrivenByPlayer(other)) return;
    // Killed outright, whatever the hit points. The record is marked dead too, so a shot at the
    // body afterwards is ignored as on any other corpse instead of raising it to chase.
    health->stats.isDead = true;
    AITrace::Event("ai_run_over", gameObject());
    // OnEnable registered OnHealthDeath on this event, so a run-over human goes through the same
    // steps as one who was shot.
    health->stats.onDeath.Raise();
}

void HumanAI::SetColliderEnabled(bool value) {
    if (Collider* body = GetComponent<Collider>()) body->SetEnabled(value);
}

void HumanAI::WatchProgress() {
    NavMeshAgent* walker = agent.get();
    // A human that stands on purpose, or cannot walk at all, is not stuck, so the watch starts
    // afresh.
    if (!AgentCanWalk(walker) || walker->isStopped() || walker->speed() <= 0.0f) {
        stuckWatch_.Reset();
        return;
    }
    const Vector3 at = transform().position();
    const Vector3 destination = walker->destination();
    // With a reaching distance of 3 and a smaller stopping distance, anything within 3.5 metres of
    // the destination counts as arrived.
    if (Vector3::Distance(at, destination) <= std::max(reachingDistance, walker->stoppingDistance()) + kArrivedSlack) {
        stuckWatch_.Reset();
        return;
    }
    if (!stuckWatch_.Observe(Time::time(), at, destination)) return;
    // First try somewhere else; a human stuck again without headway goes back to the pool.
    const bool firstStrike = stuckWatch_.strikes() == 1;
    if (firstStrike && currentState == AIState::Patroll && !waypoints.empty()) {
        const auto count = static_cast<std::int32_t>(waypoints.size());
        // Brings any index back into range. With four waypoints, 3 leads to 0, -1 is raised to 0
        // and leads to 1, and a leftover 9 gives 10 % 4 = 2.
        currentDestinationIndex = (std::max(currentDestinationIndex, 0) + 1) % count;
        const auto& next = waypoints[static_cast<std::size_t>(currentDestinationIndex)];
        AITrace::Stuck(gameObject(), currentState, "next_destination");
        GoToPoint(next ? &next->transform() : nullptr);
    } else if (firstStrike && currentState == AIState::Run) {
        AITrace::Stuck(gameObject(), currentState, "next_destination");
        // Draws a run point afresh, which may turn out to be the same one.
        Flee();
    } else if (canBeDisabled) {
        AITrace::Stuck(gameObject(), currentState, "back_to_pool");
        gameObject().SetActive(false);
    } else {
        // Allies, hostages and mission enemies are never pooled: they keep trying.
        AITrace::Stuck(gameObject(), currentState, "kept");
    }
}

}  // namespace rp
