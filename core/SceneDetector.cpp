#include "core/SceneDetector.h"

#include "core/EventManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/RoutineScheduler.h"

namespace rp {

namespace {
// The player's own capsule carries the tag; the car he drives is recognised by its traffic
// status once the vehicle package is in the game.
bool IsPlayer(const Collider& body) { return body.gameObject().CompareTag("Player"); }
}  // namespace

void SceneDetector::OnEnable() {
    EventManager::AddOnEnvironmentLoadedEventListener({this, &SceneDetector::OnEnvironementLoaded});
}

void SceneDetector::OnDisable() {
    EventManager::RemoveOnEnvironmentLoadedEventListener({this, &SceneDetector::OnEnvironementLoaded});
}

void SceneDetector::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other)) LoadScene();
}

void SceneDetector::OnTriggerExit(Collider& other) {
    // Driving out keeps the district: only the player on foot starts the count-down.
    if (IsPlayer(other)) unloadingTriggered = true;
}

void SceneDetector::LoadScene() {
    // The player is inside: an exit from an earlier visit, or from before the load completed,
    // no longer counts.
    unloadingTriggered = false;
    if (sceneLoaded || loading_) {
        // Back in time (or still loading): keep the district and restart the count-down later.
        if (sceneLoaded) deactivationCoolDown = kStayLoadedFor;
        return;
    }
    // Detached: a load that has begun completes even if this volume is switched off meanwhile.
    StartDetachedRoutine(LoadDistrict(this));
}

Routine SceneDetector::LoadDistrict(Ref<SceneDetector> self) {
    auto op = SceneManager::LoadSceneAsync(self->sceneName, LoadSceneMode::Additive);
    if (!op) co_return;
    self->loading_ = true;
    while (!op->isDone()) co_await NextFrame();
    if (!self) co_return;
    self->loading_ = false;
    if (!self->gameStarted) EventManager::InvokeOnEnvironmentLoadedEvent();
    if (!self) co_return;
    // An exit during the load stands: the count-down starts now, so the district cannot stay for
    // good behind a player who has gone. A re-entry during the load has already cleared it.
    self->sceneLoaded = true;
    self->deactivationCoolDown = kStayLoadedFor;
}

void SceneDetector::UnloadScene() {
    if (!sceneLoaded) return;
    SceneManager::UnloadSceneAsync(sceneName);
    sceneLoaded = false;
}

void SceneDetector::Update() {
    if (!unloadingTriggered) return;
    if (deactivationCoolDown >= 0.0f) {
        deactivationCoolDown -= Time::deltaTime();
    } else if (sceneLoaded) {
        UnloadScene();
    }
}

}  // namespace rp
