#pragma once

#include <array>
#include <memory>

#include "packages/vehicles/CarSettings.h"
#include "packages/vehicles/Drivetrain.h"
#include "packages/vehicles/Handling.h"
#include "packages/vehicles/VehicleInput.h"
#include "packages/vehicles/WheelReading.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioSource;
class Material;
class Rigidbody;
class SceneObject;
class SkidMarks;
class TyreSmoke;
class WheelCollider;

/// The wheels of a car, in the order VehicleControl keeps them.
enum class CarWheel { FrontLeft, FrontRight, RearLeft, RearRight };

/// Drives a car: a Rigidbody on this object with four WheelColliders under it. Whoever drives
/// (the player's controls, the traffic AI) writes `input`; the car turns it into steering, drive
/// through an automatic box, brakes, and shows and sounds it: wheel meshes that follow the
/// wheels, brake lights, skid marks and smoke on hard slides, an engine that follows the revs
/// and knocks on impact.
class VehicleControl : public Component {
public:
    /// Read when the car first wakes; out-of-range settings are logged and the defaults used.
    CarSettings settings;
    VehicleInput input;

    /// By CarWheel.
    std::array<Ref<WheelCollider>, 4> wheels;
    /// Meshes put at their wheels' world poses every frame the car may be seen; any may be empty.
    std::array<Ref<SceneObject>, 4> wheelMeshes;
    Ref<SkidMarks> skidMarks;
    Ref<TyreSmoke> tyreSmoke;
    /// Plays the engine loop and the knocks.
    Ref<AudioSource> engineAudio;
    /// The car's own light materials (not shared with other cars): they glow while braking,
    /// reversing and with the engine on.
    std::shared_ptr<Material> brakeLights;
    std::shared_ptr<Material> reverseLights;
    std::shared_ptr<Material> headLights;

    /// Km/h along the car's heading, negative backing up.
    float speed() const { return speed_; }
    /// -1 reverse, 1.. forward gears.
    int gear() const { return drivetrain_.gear(); }
    /// Engine revs per minute.
    float revs() const { return drivetrain_.revs(); }
    bool reversing() const { return reversing_; }
    /// Degrees the front wheels are turned, positive right.
    float steerAngle() const { return steer_; }
    /// Whether a tyre slid this step.
    bool sliding() const { return sliding_; }
    const Drivetrain& drivetrain() const { return drivetrain_; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    using Readings = std::array<WheelReading, 4>;
    void Steer(float forwardSpeed, float dt);
    void Drive(float forwardSpeed, float dt);
    void HoldRoll(const Readings& readings);
    void MarkSlides(const Readings& readings, float dt);
    /// Whether the main camera may show the wheels; with no camera, they are always shown.
    bool WheelsMayBeSeen() const;
    void ShowLights() const;

    Ref<Rigidbody> body_;
    Drivetrain drivetrain_;
    float speed_ = 0.0f;
    float steer_ = 0.0f;
    float standstill_ = 0.0f;
    bool reversing_ = false;
    float brake_ = 0.0f;
    bool sliding_ = false;
    float throttle_ = 0.0f;
    std::array<SkidTrail, 4> trails_{};
    std::array<float, 4> sinceSmoke_{};
};

}  // namespace rp
