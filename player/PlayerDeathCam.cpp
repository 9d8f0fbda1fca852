#include "player/PlayerDeathCam.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/render/VirtualCamera.h"

namespace rp {

void PlayerDeathCam::Awake() { deathCam = GetComponent<VirtualCamera>(); }

void PlayerDeathCam::OnEnable() {
    EventManager::AddOnPlayerDeathEventListener({this, &PlayerDeathCam::OnPlayerDeath});
    if (SceneObject* player = GameController::GetPlayer()) {
        OnPlayerSpawned(player);
    } else {
        EventManager::AddOnPlayerSpawnedEventListener({this, &PlayerDeathCam::OnPlayerSpawned});
    }
}

void PlayerDeathCam::OnDisable() {
    EventManager::RemoveOnPlayerDeathEventListener({this, &PlayerDeathCam::OnPlayerDeath});
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &PlayerDeathCam::OnPlayerSpawned});
}

void PlayerDeathCam::OnPlayerSpawned(SceneObject* player) {
    if (!player || !deathCam) return;
    deathCam->SetFollow(&player->transform());
    deathCam->SetLookAt(&player->transform());
}

}  // namespace rp
