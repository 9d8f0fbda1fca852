#pragma once

#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace rp {

class SceneObject;
class VirtualCamera;

/// A trigger past a ramp's lip: whatever flies through it is shown in slow motion from the stunt
/// camera for two real seconds, and the player is paid on the way in and on the way out.
class StuntCameraManager : public Component {
public:
    StuntCameraManager() { receivesFrameCalls_ = false; }

    Ref<VirtualCamera> stuntCamera;
    Ref<SceneObject> stuntCheckpoint;
    /// The body that set the stunt off.
    Ref<SceneObject> vehicleTransform;

    /// Each payment is 10 times a whole number drawn from this range (upper bound excluded).
    static constexpr int kCashStepsMin = 3;
    static constexpr int kCashStepsEnd = 8;
    static constexpr int kCashStep = 10;
    static constexpr float kSlowTimeScale = 0.5f;
    static constexpr int kSlowMilliseconds = 2000;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    static Routine Stunt(Ref<StuntCameraManager> self, Ref<SceneObject> body);
    void Toggle(bool on, SceneObject* body);

    /// Bodies inside and how many of their colliders are: a car's shapes enter one by one, and
    /// the car's flight is one stunt.
    std::vector<std::pair<Ref<SceneObject>, int>> inside_;
};

}  // namespace rp
