/*
 * Polls the loaded scenes on a timer and matches each vehicle's active state to them. Check runs
 * from OnEnable until OnDisable cancels it, and its first full pass also logs where the vehicles
 * stand.
 */
#include "content/prefabs/ParkedVehicles.h"

#include "core/GameController.h"
#include "platform/app/Debug.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void ParkedVehicles::OnEnable() {
    // With no initial delay, the vehicles need not wait a whole period for their first look.
    // OnDisable cancels by this same name.
    InvokeRepeating("Check", 0.0f, kCheckPeriod, [this] { Check(); });
}

void ParkedVehicles::OnDisable() { CancelInvoke("Check"); }

bool ParkedVehicles::GroundLoadedAt(const Transform& vehicle) const {
    const Vector3 p = vehicle.position();
    for (const Ground& d : districts) {
        // The first district containing the point decides, even if a later one overlaps it. A
        // vehicle outside them all counts as having no ground.
        if (d.bounds.Contains(p)) return SceneManager::GetSceneByName(d.scene) != nullptr;
    }
    return false;
}

void ParkedVehicles::Check() {
    if (!vehicles) return;
    const SceneObject* player = GameController::GetPlayer();
    for (Transform* t : vehicles->transform().children()) {
        SceneObject& vehicle = t->gameObject();
        // While the player's object is parented under a vehicle, its state is left alone.
        if (player && player->transform().IsChildOf(*t)) continue;
        const bool loaded = GroundLoadedAt(*t);
        if (vehicle.activeSelf() != loaded) vehicle.SetActive(loaded);
    }
    // The holder starts off so that nothing wakes before the first look; from here on its
    // vehicles are switched one by one.
    if (!vehicles->activeSelf()) vehicles->SetActive(true);
    // Never reset, so the positions are logged once per component.
    if (woken_) return;
    woken_ = true;
    for (Transform* t : vehicles->transform().children()) {
        const Vector3 p = t->position();
        const Transform* handle = t->Find("HandleTrigger");
        const Vector3 h = handle ? handle->position() : p;
        Debug::Log("Parked {} at ({:.1f}, {:.1f}, {:.1f}), got into from ({:.1f}, {:.1f})", t->gameObject().name(), p.x,
                   p.y, p.z, h.x, h.z);
    }
}

}  // namespace rp
