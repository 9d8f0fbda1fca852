#pragma once

#include "platform/math/Vector3.h"
#include "platform/nav/NavAgentParams.h"
#include "platform/scene/Component.h"

namespace rp {

/// Walks its object over the navigation mesh. It joins the crowd when enabled (snapping to the
/// mesh near the object) and leaves it when disabled. Without a navigation service when it is
/// enabled, or away from the mesh, it stays where it is and refuses destinations; an agent away
/// from the mesh steps onto it when tiles arrive under it. Moving the object from outside (a
/// respawn) takes the agent along, as Warp does, without a path.
class NavMeshAgent : public Component {
public:
    NavMeshAgent();

    /// Starts walking to the mesh point nearest `target`; false when the agent is off the mesh
    /// or no mesh lies near `target`.
    bool SetDestination(const Vector3& target);
    /// The destination last accepted (the object's position before any).
    Vector3 destination() const { return destination_; }
    void ResetPath();
    /// Moves to the mesh near `position` at once, without a path; false when no mesh is near.
    bool Warp(const Vector3& position);

    float speed() const { return params_.speed; }
    void SetSpeed(float metresPerSecond);
    float acceleration() const { return params_.acceleration; }
    void SetAcceleration(float metresPerSecondSquared);
    float angularSpeed() const { return params_.angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float stoppingDistance() const { return params_.stoppingDistance; }
    void SetStoppingDistance(float metres);
    float radius() const { return params_.radius; }
    void SetRadius(float metres);
    float height() const { return params_.height; }
    void SetHeight(float metres);
    bool updateRotation() const { return params_.updateRotation; }
    void SetUpdateRotation(bool value) { params_.updateRotation = value; }

    /// Holds the agent where it is, keeping its path, while true.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool value);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    /// Metres left along the path; infinite while the path is still being worked out, 0 without one.
    float remainingDistance() const;
    /// Metres per second the agent moves at now.
    Vector3 velocity() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    class NavMeshWorld* service() const;
    void PushParams();

    NavAgentParams params_;
    Vector3 destination_;
    bool stopped_ = false;
    int handle_ = -1;
};

}  // namespace rp
