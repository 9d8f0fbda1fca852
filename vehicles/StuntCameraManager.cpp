#include "vehicles/StuntCameraManager.h"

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

void StuntCameraManager::OnTriggerEnter(Collider& other) {
    // A car's colliders hang under its body; the stunt belongs to the body.
    Rigidbody* body = other.attachedRigidbody();
    SceneObject& flyer = body ? body->gameObject() : other.gameObject();
    vehicleTransform = &flyer;
    // Detached: the slow motion must end even if the ramp's district unloads meanwhile.
    StartDetachedRoutine(Stunt(this, &flyer));
}

void StuntCameraManager::Toggle(bool on, SceneObject* body) {
    if (stuntCamera) stuntCamera->SetEnabled(on);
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
    co_await RealDelay(kSlowMilliseconds);
    Time::SetTimeScale(1.0f);
    if (!self) co_return;
    self->Toggle(false, body.get());
}

}  // namespace rp
