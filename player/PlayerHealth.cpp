#include "player/PlayerHealth.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/UIEventManager.h"
#include "platform/time/Clock.h"
#include "player/Health.h"

namespace rp {

void PlayerHealth::OnEnable() {
    if (SceneObject* player = GameController::GetPlayer()) {
        Health* found = player->GetComponent<Health>();
        // The HUD shown again over the same player (after a cut-scene): the bar shows what the
        // player has, instead of filling up from empty as at the spawn.
        if (found && found == health.get())
            ShowHealth(static_cast<float>(found->stats.health));
        else
            OnPlayerSpawned(player);
    } else {
        EventManager::AddOnPlayerSpawnedEventListener({this, &PlayerHealth::OnPlayerSpawned});
    }
    EventManager::AddOnPlayerRevivedEventListener({this, &PlayerHealth::OnPlayerRevived});
    UIEventManager::AddOnUpdatePlayerHealthUIEventListener({this, &PlayerHealth::OnUpdatePlayerHealthUI});
}

void PlayerHealth::OnDisable() {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &PlayerHealth::OnPlayerSpawned});
    EventManager::RemoveOnPlayerRevivedEventListener({this, &PlayerHealth::OnPlayerRevived});
    UIEventManager::RemoveOnUpdatePlayerHealthUIEventListener({this, &PlayerHealth::OnUpdatePlayerHealthUI});
    // The damage listener stays and the bar keeps animating: a HUD hidden for a while must not
    // come back frozen.
}

void PlayerHealth::OnPlayerSpawned(SceneObject* player) {
    if (!player) return;
    Health* found = player->GetComponent<Health>();
    if (!found) return;
    health = found;
    playerExists = true;
    // Re-enabling the bar finds the same player again; one registration is enough.
    found->stats.onDamage.Remove({static_cast<HealthBar*>(this), &HealthBar::OnDamage});
    found->stats.onDamage.Add({static_cast<HealthBar*>(this), &HealthBar::OnDamage});
    FillHealth();
}

void PlayerHealth::OnPlayerRevived() {
    Time::SetTimeScale(1.0f);
    FillHealth();
}

}  // namespace rp
