#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace rp {

class Button;
class Camera;
class SceneObject;
class VehicleDoor;

/// The door buttons of the HUD: a detected door hands over what its open button should do.
class VehicleInteractionUIManager : public Component {
public:
    VehicleInteractionUIManager() { receivesFrameCalls_ = false; }

    Ref<Button> doorOpenButton;
    Ref<Button> doorExitButton;
    Ref<VehicleDoor> door;
    Ref<Camera> mainCam;
    static constexpr int MSToSecond = 1000;

    void OnEnable() override;
    void OnDisable() override;
    void OnDoorDetected(bool value, const std::function<void()>& action);

    /// Eases `source` onto `target` a little every frame, by `delay` times the frame time, until
    /// they are within 0.1 m.
    static Routine SmoothSetPositionAndRotation(Ref<SceneObject> source, Ref<SceneObject> target, float delay);
};

}  // namespace rp
