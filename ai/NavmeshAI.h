#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class NavMeshAgent;
class Transform;

/// A plain waypoint walker without states, for movers that only patrol or run at one target.
/// It keeps the waypoint conventions of HumanAI but measures true distances. Nothing runs it on
/// a timer: scene data or another component calls its operations.
class NavmeshAI : public Component {
public:
    Ref<SceneObject> waypointsParent;
    bool autoPickChildWaypoints = false;
    std::vector<Ref<SceneObject>> waypoints;
    bool chasingTarget = false;
    Ref<SceneObject> Target;
    float walkSpeed = 1.5f;  ///< metres per second
    float runSpeed = 5.0f;   ///< metres per second, while chasing
    /// Metres within which a waypoint or the target counts as reached.
    float reachingDistance = 3.0f;
    bool canBeDisabled = false;
    float moveSpeed = 1.5f;  ///< metres per second between waypoints
    std::int32_t currentDestinationIndex = 0;
    Ref<NavMeshAgent> agent;
    bool reached = true;
    bool reachedToTarget = false;
    bool chasingStarted = false;

    void Awake() override;
    void Start() override;
    /// Runs at `target`, once in this walker's life.
    virtual void ChaseTarget(Transform* target);
    virtual void GoToPoint(std::int32_t index);
    virtual void SetAgentSpeed(float speed);
    virtual void UpdateWaypoint();

    bool CheckTargetReached() const;
    bool CheckIsReached(const Transform* target) const;
    float DistanceToTarget(const Transform& target) const;
    void ClearWaypoints() { waypoints.clear(); }
    void PickChildWaypoints();

protected:
    /// One look at the target while chasing (standing within reach, running otherwise), or a
    /// patrol step while not.
    void TargetCheck();
};

}  // namespace rp
