/*
 * Connects a component to its agent in the NavMeshWorld through an integer handle, which is -1
 * while it has none. OnEnable obtains the handle and OnDisable gives it back; in between, commands
 * and state queries go through service(). Parameters and the stopped flag are also kept here, so
 * values set while disabled take effect on the next enable.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavMeshWorld.h"
#include "platform/scene/Transform.h"

namespace rp {

namespace {

// NaN and infinities become 0, like negative values.
float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

}  // namespace

NavMeshAgent::NavMeshAgent() { receivesFrameCalls_ = false; }

// Null without a handle as well as without a world, so callers need just one check before using
// handle_.
NavMeshWorld* NavMeshAgent::service() const { return handle_ >= 0 ? NavMeshWorld::Current() : nullptr; }

void NavMeshAgent::OnEnable() {
    destination_ = transform().position();
    if (NavMeshWorld* nav = NavMeshWorld::Current()) {
        handle_ = nav->AddAgent(*this, params_);
        // The stopped flag outlives the handle, so a newly added agent has to be told again.
        if (handle_ >= 0 && stopped_) nav->SetAgentStopped(handle_, true);
    }
}

void NavMeshAgent::OnDisable() {
    if (NavMeshWorld* nav = service()) nav->RemoveAgent(handle_);
    // From here service() answers null, and queries report false or zero.
    handle_ = -1;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshWorld* nav = service();
    if (!nav || !nav->SetAgentDestination(handle_, target)) return false;
    // Reached only once the world accepts the target; a refusal leaves the former destination in
    // place.
    destination_ = target;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (NavMeshWorld* nav = service()) nav->ResetAgentPath(handle_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshWorld* nav = service();
    return nav && nav->WarpAgent(handle_, position);
}

void NavMeshAgent::PushParams() {
    if (NavMeshWorld* nav = service()) nav->SetAgentParams(handle_, params_);
}

void NavMeshAgent::SetSpeed(float v) {
    params_.speed = NonNegative(v);
    PushParams();
}

void NavMeshAgent::SetAcceleration(float v) {
    params_.acceleration = NonNegative(v);
    PushParams();
}

void NavMeshAgent::SetAngularSpeed(float v) { params_.angularSpeed = NonNegative(v); }

void NavMeshAgent::SetStoppingDistance(float v) {
    params_.stoppingDistance = NonNegative(v);
    PushParams();
}

void NavMeshAgent::SetRadius(float v) {
    // The floor applies after NonNegative, so -1 or NaN ends up as 0.05.
    params_.radius = std::max(NonNegative(v), 0.05f);
    PushParams();
}

void NavMeshAgent::SetHeight(float v) {
    params_.height = std::max(NonNegative(v), 0.1f);
    PushParams();
}

void NavMeshAgent::SetIsStopped(bool value) {
    stopped_ = value;
    if (NavMeshWorld* nav = service()) nav->SetAgentStopped(handle_, value);
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMeshWorld* nav = service();
    return nav && nav->AgentState(handle_).onNavMesh;
}

bool NavMeshAgent::hasPath() const {
    NavMeshWorld* nav = service();
    return nav && nav->AgentState(handle_).hasPath;
}

bool NavMeshAgent::pathPending() const {
    NavMeshWorld* nav = service();
    return nav && nav->AgentState(handle_).pathPending;
}

float NavMeshAgent::remainingDistance() const {
    NavMeshWorld* nav = service();
    return nav ? nav->AgentState(handle_).remainingDistance : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
    NavMeshWorld* nav = service();
    return nav ? nav->AgentVelocity(handle_) : Vector3{};
}

}  // namespace rp
