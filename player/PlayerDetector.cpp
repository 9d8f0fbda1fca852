/*
 * Passes a contact to the Rescuable above it; without one, rescued stays false and a later entry
 * tries again.
 */
#include "player/PlayerDetector.h"

#include "missions/Rescuable.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void PlayerDetector::Activation(bool value) { gameObject().SetActive(value); }

void PlayerDetector::OnTriggerEnter(Collider& /*other*/) {
    if (rescued) return;
    Rescuable* person = GetComponentInParent<Rescuable>();
    if (!person) return;
    person->OnPlayerReached();
    rescued = true;
}

}  // namespace rp
