/*
 * Puts its object on the detection layer, then answers each trigger entry by asking the
 * population, if it has room, for a human there.
 */
#include "ai/AISpawner.h"

#include "ai/AIPopulation.h"
#include "core/LayerIndex.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void AISpawner::Start() { gameObject().SetLayer(LayerIndex::AIDetection); }

void AISpawner::OnTriggerEnter(Collider& other) {
    AIPopulation* population = AIPopulation::Instance.get();
    if (!population || !population->canActivateNewAI()) return;
    population->ActivateNewAI(other.transform(), true);
}

}  // namespace rp
