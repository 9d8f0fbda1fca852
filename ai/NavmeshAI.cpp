/*
 * Walks an agent round a closed loop of waypoints or runs it at one target. TargetCheck picks the
 * mode from chasingTarget: a patrol goes through UpdateWaypoint and GoToPoint, while a chase
 * switches the speed by distance. Both modes share the agent found in Awake, and without it the
 * movement calls do nothing.
 */
#include "ai/NavmeshAI.h"

#include "core/EventManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"

namespace rp {

void NavmeshAI::Awake() { agent = GetComponent<NavMeshAgent>(); }

void NavmeshAI::Start() {
    if (canBeDisabled) PickChildWaypoints();
}

void NavmeshAI::ChaseTarget(Transform* target) {
    // A null target returns before the flag is set, so it does not use up the single chase.
    if (chasingStarted || !target) return;
    chasingStarted = true;
    Target = &target->gameObject();
    chasingTarget = true;
    SetAgentSpeed(runSpeed);
    if (agent) agent->SetDestination(target->position());
}

void NavmeshAI::GoToPoint(std::int32_t index) {
    if (waypoints.empty() || index < 0 || index >= static_cast<std::int32_t>(waypoints.size())) return;
    const auto& point = waypoints[static_cast<std::size_t>(index)];
    if (!point || !agent) return;
    // The speed changes only if the agent accepts the destination.
    if (agent->SetDestination(point->transform().position())) SetAgentSpeed(moveSpeed);
}

void NavmeshAI::SetAgentSpeed(float speed) {
    if (agent) agent->SetSpeed(speed);
}

void NavmeshAI::UpdateWaypoint() {
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
    const auto count = static_cast<std::int32_t>(waypoints.size());
    if (currentDestinationIndex < 0 || currentDestinationIndex >= count) return;
    const auto& current = waypoints[static_cast<std::size_t>(currentDestinationIndex)];
    if (!current || !CheckIsReached(&current->transform())) return;
    // Wraps to the start: with 3 waypoints, index 2 goes to 0.
    currentDestinationIndex = (currentDestinationIndex + 1) % count;
    GoToPoint(currentDestinationIndex);
}

bool NavmeshAI::CheckTargetReached() const { return Target && CheckIsReached(&Target->transform()); }

bool NavmeshAI::CheckIsReached(const Transform* target) const {
    // Strictly less, so at a reach of 3, a distance of exactly 3 is not reached.
    return target && DistanceToTarget(*target) < reachingDistance;
}

float NavmeshAI::DistanceToTarget(const Transform& target) const {
    return Vector3::Distance(transform().position(), target.position());
}

void NavmeshAI::PickChildWaypoints() {
    // A list that already has entries is kept, so a repeated call adds no duplicates.
    if (!waypoints.empty() || !canBeDisabled || !autoPickChildWaypoints || !waypointsParent) return;
    for (Transform* child : waypointsParent->transform().children()) waypoints.emplace_back(&child->gameObject());
}

void NavmeshAI::TargetCheck() {
    if (!chasingTarget) {
        UpdateWaypoint();
        return;
    }
    if (!Target) return;
    if (CheckTargetReached()) {
        // Zero speed leaves the destination set; the other branch restores runSpeed once the
        // target is out of reach.
        SetAgentSpeed(0.0f);
        reachedToTarget = true;
    } else {
        reachedToTarget = false;
        SetAgentSpeed(runSpeed);
    }
    // Raised on each chasing call, within reach or not, and passes this walker's own Health, not
    // the player's.
    if (Target->CompareTag("Player")) EventManager::InvokeOnTargetDetectedEvent(GetComponent<Health>());
}

}  // namespace rp
