/*
 * Runs a slow-motion stunt for a body entering the trigger and pays cash at its start and end. The
 * trigger calls count each body's colliders in `inside_`, so only the first one in starts Stunt.
 * That routine switches the camera through Toggle, slows the global time scale, waits, and then
 * undoes both.
 */
#include "vehicles/StuntCameraManager.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/app/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/RoutineScheduler.h"

namespace rp {

namespace {
// A car's colliders hang under its body; the stunt belongs to the body.
SceneObject& Flyer(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    return body ? body->gameObject() : other.gameObject();
}
}  // namespace

void StuntCameraManager::OnTriggerEnter(Collider& other) {
    SceneObject& flyer = Flyer(other);
    // Entries whose body no longer exists are dropped, as no exit could match them again.
    std::erase_if(inside_, [](const auto& entry) { return !entry.first; });
    auto it =
        std::find_if(inside_.begin(), inside_.end(), [&](const auto& entry) { return entry.first.get() == &flyer; });
    if (it != inside_.end()) {
        ++it->second;
        return;
    }
    inside_.emplace_back(&flyer, 1);
    vehicleTransform = &flyer;
    // Detached: the slow motion must end even if the ramp's district unloads meanwhile.
    StartDetachedRoutine(Stunt(this, &flyer));
}

void StuntCameraManager::OnTriggerExit(Collider& other) {
    SceneObject& flyer = Flyer(other);
    auto it =
        std::find_if(inside_.begin(), inside_.end(), [&](const auto& entry) { return entry.first.get() == &flyer; });
    // With four colliders inside, the entry goes at the fourth exit, and only then can the same
    // body start another stunt.
    if (it != inside_.end() && --it->second <= 0) inside_.erase(it);
}

void StuntCameraManager::Toggle(bool on, SceneObject* body) {
    if (stuntCamera) stuntCamera->SetEnabled(on);
    // Drawn anew on each call: 3 to 7 steps of 10 give 30 to 70, so a full stunt pays 60 to 140.
    const std::int32_t cash = kCashStep * Random::Range(kCashStepsMin, kCashStepsEnd);
    if (Trace::IsOpen()) {
        Trace::Event("stunt", {{"ramp", gameObject().name()},
                               {"vehicle", body ? body->name() : std::string("none")},
                               {"payment", on ? 1 : 2},
                               {"cash", cash}});
    }
    EventManager::InvokeOnAddCashEvent(cash);
}

Routine StuntCameraManager::Stunt(Ref<StuntCameraManager> self, Ref<SceneObject> body) {
    self->Toggle(true, body.get());
    Time::SetTimeScale(kSlowTimeScale);
    if (self->stuntCamera && body) {
        self->stuntCamera->SetFollow(&body->transform());
        self->stuntCamera->SetLookAt(&body->transform());
    }
    // Real time, because at a scale of 0.5 a game-time wait of 2000 ms would last four real
    // seconds.
    co_await RealDelay(kSlowMilliseconds);
    Time::SetTimeScale(1.0f);
    // The component may be gone after the wait; the second payment is then skipped.
    if (!self) co_return;
    self->Toggle(false, body.get());
}

}  // namespace rp
