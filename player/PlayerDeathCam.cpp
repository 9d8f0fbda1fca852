/*
 * Aims a switched-off camera at the player and enables it when the death event arrives. The target
 * is set as soon as a player is known, either on enabling or through the spawn event, so the
 * camera already has its subject when it goes live.
 */
#include "player/PlayerDeathCam.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void PlayerDeathCam::Awake() { deathCam = GetComponent<VirtualCamera>(); }

void PlayerDeathCam::OnEnable() {
    EventManager::AddOnPlayerDeathEventListener({this, &PlayerDeathCam::OnPlayerDeath});
    // A player already present is taken directly; the spawn event is awaited only when there is
    // none yet.
    if (SceneObject* player = GameController::GetPlayer()) {
        OnPlayerSpawned(player);
    } else {
        EventManager::AddOnPlayerSpawnedEventListener({this, &PlayerDeathCam::OnPlayerSpawned});
    }
}

void PlayerDeathCam::OnDisable() {
    EventManager::RemoveOnPlayerDeathEventListener({this, &PlayerDeathCam::OnPlayerDeath});
    // Removed whichever branch OnEnable took, since that choice is not recorded.
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &PlayerDeathCam::OnPlayerSpawned});
}

void PlayerDeathCam::OnPlayerDeath() {
    if (deathCam) deathCam->SetEnabled(true);
}

void PlayerDeathCam::OnPlayerSpawned(SceneObject* player) {
    if (!player || !deathCam) return;
    deathCam->SetFollow(&player->transform());
    deathCam->SetLookAt(&player->transform());
}

PlayerDeathCam& BuildPlayerDeathCam(Transform* parent) {
    SceneObject& o = SceneObject::Create("PlayerDeathCam", parent);
    VirtualCamera& camera = o.AddComponent<VirtualCamera>();
    // Above the on-foot and aiming cameras, so switching it on is all it takes.
    camera.priority = 20;
    camera.body.enabled = true;
    camera.body.shoulderOffset = {0.0f, 3.0f, 0.0f};
    camera.body.cameraDistance = 4.0f;
    camera.SetEnabled(false);
    // Added after the VirtualCamera, because Awake looks for one on this same object.
    return o.AddComponent<PlayerDeathCam>();
}

}  // namespace rp
