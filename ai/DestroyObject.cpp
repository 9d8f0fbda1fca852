#include "ai/DestroyObject.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "packages/vehicles/AIContoller.h"
#include "platform/app/Trace.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
void CountOut(std::int32_t& counter) {
    if (counter > 0) --counter;
}
}  // namespace

void DestroyObject::Start() {
    manager = AIContoller::manager.get();
    started_ = true;
    StartChecking();
}

// The check is cancelled on disable; an object switched off and on again is still one to clear
// away, so it starts again here once the first frame has been.
void DestroyObject::OnEnable() {
    if (SceneObject* p = GameController::GetPlayer()) player = p;
    EventManager::AddOnPlayerSpawnedEventListener({this, &DestroyObject::OnPlayerSpawned});
    if (started_) StartChecking();
}

void DestroyObject::OnDisable() {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &DestroyObject::OnPlayerSpawned});
    CancelInvoke("Check");
}

void DestroyObject::OnPlayerSpawned(SceneObject* spawned) { player = spawned; }

void DestroyObject::StartChecking() {
    InvokeRepeating("Check", 0.0f, kCheckPeriod, [this] { Check(); });
}

void DestroyObject::Check() {
    SceneObject* p = player.get();
    SceneObject* root = myRoot.get();
    if (!p || !root) return;
    if (Vector3::Distance(transform().position(), p->transform().position()) <= clearDistance) return;
    if (const Renderer* body = myBody.get(); body && body->isVisible()) return;
    if (Trace::IsOpen()) Trace::Event("far_object_destroyed", {{"object", root->name()}});
    Destroy(*root);
    // Counters the traffic's own bookkeeping may already have lowered never go below zero.
    if (AIContoller* m = manager.get()) {
        if (human) CountOut(m->currentHumans);
        if (vehicle) CountOut(m->currentVehicles);
    }
}

}  // namespace rp
