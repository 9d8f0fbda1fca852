#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class WheelCollider;

/// The game's own plain car: front-wheel drive straight from the axes, brakes on the space key,
/// no gears, no help. A test bed beside the package's cars.
class hCarController : public Component {
public:
    static constexpr std::string_view HORIZONTAL = "Horizontal";
    static constexpr std::string_view VERTICAL = "Vertical";

    float horizontalInput = 0.0f;
    float verticalInput = 0.0f;
    float currentSteerAngle = 0.0f;
    float currentbreakForce = 0.0f;
    bool isBreaking = false;

    /// Newton metres on each front wheel at full throttle.
    float motorForce = 1500.0f;
    /// Newton metres on every wheel while braking.
    float breakForce = 3000.0f;
    /// Degrees at full lock.
    float maxSteerAngle = 30.0f;

    Ref<WheelCollider> frontLeftWheelCollider;
    Ref<WheelCollider> frontRightWheelCollider;
    Ref<WheelCollider> rearLeftWheelCollider;
    Ref<WheelCollider> rearRightWheelCollider;
    Ref<SceneObject> frontLeftWheelTransform;
    Ref<SceneObject> frontRightWheeTransform;
    Ref<SceneObject> rearLeftWheelTransform;
    Ref<SceneObject> rearRightWheelTransform;

    void FixedUpdate() override;

private:
    void GetInput();
    void HandleMotor();
    void HandleSteering();
    void UpdateWheels();
};

}  // namespace rp
