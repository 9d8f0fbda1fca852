#include "core/SceneDetector.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/RoutineScheduler.h"

namespace rp {

namespace {
// The player's own capsule carries the tag.
bool IsPlayer(const Collider& body) { return body.gameObject().CompareTag("Player"); }

// The car the player drives carries him on its seat, his own capsule switched off: its body
// streams the city in for him. Traffic and empty cars carry no player and stream nothing.
bool IsDrivenByPlayer(const Collider& body) {
    const SceneObject* player = GameController::GetPlayer();
    if (!player) return false;
    const Rigidbody* rb = body.attachedRigidbody();
    const Transform& vehicle = rb ? rb->transform() : body.transform();
    return player->transform().IsChildOf(vehicle);
}
}  // namespace

void SceneDetector::OnEnable() {
    EventManager::AddOnEnvironmentLoadedEventListener({this, &SceneDetector::OnEnvironementLoaded});
}

void SceneDetector::OnDisable() {
    EventManager::RemoveOnEnvironmentLoadedEventListener({this, &SceneDetector::OnEnvironementLoaded});
}

void SceneDetector::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other) || IsDrivenByPlayer(other)) LoadScene();
}

void SceneDetector::OnTriggerStay(Collider& other) {
    // Getting in switches the player's capsule off, which reads as leaving on foot; the car he
    // then drives inside the volume holds the district for as long as it stays.
    if (unloadingTriggered && IsDrivenByPlayer(other)) LoadScene();
}

void SceneDetector::OnTriggerExit(Collider& other) {
    // Driving out keeps the district: only the player on foot starts the count-down.
    if (IsPlayer(other)) PlayerLeft();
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
