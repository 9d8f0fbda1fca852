/*
 * Ties the pool's count of active cars to this component being enabled, and starts a repeating
 * range check once a player is known. When the check switches the car off, OnDisable lowers the
 * count and stops the timer.
 */
#include "ai/DeactivateVehicle.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PoolManager.h"
#include "platform/app/Trace.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void DeactivateVehicle::OnEnable() {
    if (SceneObject* p = GameController::GetPlayer()) {
        OnPlayerSpawned(p);
    } else {
        EventManager::AddOnPlayerSpawnedEventListener({this, &DeactivateVehicle::OnPlayerSpawned});
    }
    if (PoolManager* pool = PoolManager::Instance.get()) ++pool->currentActiveCars;
}

void DeactivateVehicle::OnDisable() {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &DeactivateVehicle::OnPlayerSpawned});
    if (PoolManager* pool = PoolManager::Instance.get(); pool && pool->currentActiveCars > 0) --pool->currentActiveCars;
    CancelInvoke("Check");
}

void DeactivateVehicle::OnPlayerSpawned(SceneObject* spawned) {
    player = spawned;
    InvokeRepeating("Check", 0.0f, kCheckPeriod, [this] { Check(); });
}

void DeactivateVehicle::Check() {
    // Widened before multiplying, so a large distance cannot overflow 32 bits. The default gives
    // 250 x 250 = 62500 square metres.
    const std::int64_t limit = static_cast<std::int64_t>(clearDistance) * clearDistance;
    // Without a player there is no distance to test, and the car is switched off straight away.
    if (SceneObject* p = player.get()) {
        const auto squared =
            static_cast<std::int64_t>((transform().position() - p->transform().position()).sqrMagnitude());
        if (squared <= limit) return;
    }
    if (Trace::IsOpen())
        Trace::Event("traffic_removed", {{"car", gameObject().name()},
                                         {"reason", player ? "far" : "no_player"},
                                         {"position", transform().position()}});
    gameObject().SetActive(false);
}

}  // namespace rp
