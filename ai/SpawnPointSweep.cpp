/*
 * Makes trigger volumes report their contents again on a timer that runs only while the component
 * is enabled.
 */
#include "ai/SpawnPointSweep.h"

#include "ai/AIPopulation.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void SpawnPointSweep::OnEnable() {
    InvokeRepeating("Sweep", period, period, [this] { Sweep(); });
}

void SpawnPointSweep::OnDisable() { CancelInvoke("Sweep"); }

void SpawnPointSweep::Sweep() {
    const AIPopulation* population = AIPopulation::Instance.get();
    if (!population || !population->canActivateNewAI()) return;
    for (Collider* volume : gameObject().GetComponentsInChildren<Collider>()) {
        // Volumes that are already off are skipped, since the toggle below would leave them
        // switched on.
        if (!volume->enabled() || !volume->isTrigger()) continue;
        volume->SetEnabled(false);
        volume->SetEnabled(true);
    }
}

}  // namespace rp
