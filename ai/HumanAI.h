#pragma once

#include <cstdint>
#include <vector>

#include "ai/AIState.h"
#include "core/EventList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace rp {

class Animator;
class Health;
class HitDetectSystem;
class Transform;

/// A non-player human: pedestrian, gangster, mission enemy, hostage or ally. A small state
/// machine over AIState; what others rely on is its state, the point they aim at and its death.
class HumanAI : public Component {
public:
    Prefab dollarTemplate;
    std::vector<Ref<SceneObject>> waypoints;
    Ref<SceneObject> Target;
    Ref<SceneObject> AllyTransform;
    float walkSpeed = 1.5f;
    float runSpeed = 5.0f;
    AIState currentState = AIState::Idle;
    bool canBeDisabled = false;
    std::vector<Ref<HitDetectSystem>> hands;
    /// Where others aim: the hit point of this human's Health, taken when created.
    Ref<SceneObject> hitTransform;
    bool hasGun = false;
    Ref<SceneObject> targetIdication;
    Ref<Health> health;
    /// Raised once at death, with this human.
    EventList<HumanAI*> OnDeathEvent;
    bool handHitSystemActivated = false;
    bool attacking = false;
    std::int32_t currentDestinationIndex = 0;
    Ref<SceneObject> waypointsParent;
    bool autoPickChildWaypoints = false;
    float reachingDistance = 3.0f;
    std::int32_t deactivatingDistance = 70;
    bool Informed = false;

    AIState State() const { return currentState; }
    void SetState(AIState state);

    void Awake() override;
    void OnEnable() override;

private:
    void OnHealthDeath();
};

}  // namespace rp
