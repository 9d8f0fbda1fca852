#include "ai/HumanAI.h"

#include "platform/scene/SceneObject.h"
#include "player/Health.h"

namespace rp {

void HumanAI::Awake() {
    health = GetComponent<Health>();
    if (health) hitTransform = &health->hitTransform().gameObject();
}

void HumanAI::OnEnable() {
    // Health drops every listener when it is disabled, so attach again each time.
    if (health) health->stats.onDeath.Add({this, &HumanAI::OnHealthDeath});
}

void HumanAI::SetState(AIState state) { currentState = state; }

void HumanAI::OnHealthDeath() {
    SetState(AIState::dead);
    OnDeathEvent.Raise(this);
}

}  // namespace rp
