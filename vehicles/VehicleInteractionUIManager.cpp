/*
 * Passes the action of a detected door to the open button, and offers a routine that glides one
 * object onto another. The component listens for door events only between OnEnable and OnDisable,
 * which must name the same object and method so that the removal matches the registration.
 */
#include "vehicles/VehicleInteractionUIManager.h"

#include "core/EventManager.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"

namespace rp {

namespace {
constexpr float kArrived = 0.1f;
}  // namespace

void VehicleInteractionUIManager::OnEnable() {
    EventManager::AddOnDoorDetectedEventListener({this, &VehicleInteractionUIManager::OnDoorDetected});
}

void VehicleInteractionUIManager::OnDisable() {
    EventManager::RemoveOnDoorDetectedEventListener({this, &VehicleInteractionUIManager::OnDoorDetected});
}

void VehicleInteractionUIManager::OnDoorDetected(bool value, const std::function<void()>& action) {
    if (!value || !doorOpenButton || !action) return;
    doorOpenButton->onClick.AddListener(action);
}

Routine VehicleInteractionUIManager::SmoothSetPositionAndRotation(Ref<SceneObject> source, Ref<SceneObject> target,
                                                                  float delay) {
    // Distance alone ends the glide: rotation is not tested, and the last 0.1 m is not closed by a
    // snap.
    while (source && target &&
           Vector3::Distance(source->transform().position(), target->transform().position()) > kArrived) {
        // A share of the remaining gap, not a fixed step: delay 5 at a 0.02 s frame gives 0.1, so
        // 2 m shrinks to 1.8 m, then to 1.62 m.
        const float t = delay * Time::deltaTime();
        Transform& from = source->transform();
        const Transform& to = target->transform();
        from.SetPositionAndRotation(Vector3::Lerp(from.position(), to.position(), t),
                                    Quaternion::Slerp(from.rotation(), to.rotation(), t));
        co_await NextFrame();
        // Either object may have been destroyed while the routine waited for the frame.
        if (!source || !target) co_return;
    }
}

}  // namespace rp
