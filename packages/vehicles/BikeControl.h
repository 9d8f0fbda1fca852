#pragma once

#include <array>

#include "core/EventList.h"
#include "packages/vehicles/BikeSettings.h"
#include "packages/vehicles/Drivetrain.h"
#include "packages/vehicles/Handling.h"
#include "packages/vehicles/VehicleInput.h"
#include "packages/vehicles/WheelReading.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioSource;
class Rigidbody;
class SceneObject;
class SkidMarks;
class TyreSmoke;
class WheelCollider;

/// Drives a motorbike: a Rigidbody on this object with two WheelColliders under it (front,
/// rear). The rider's balance holds the frame upright in the physics, which keeps two wheels as
/// steady as four; the lean a turn calls for is shown on the `leanBody` (the bodywork and the
/// rider point) instead. A hard knock, or a turn or fall past what a rider can hold, throws the
/// rider: `driving` goes false, the bike stops answering its input, and OnRiderThrown says so.
class BikeControl : public Component {
public:
    /// Read when the bike first wakes; out-of-range settings are logged and the defaults used.
    BikeSettings settings;
    VehicleInput input;

    /// The rider is riding; cleared when the rider is thrown.
    bool driving = true;
    /// Raised once when the rider is thrown.
    EventList<BikeControl*> OnRiderThrown;

    /// Front, rear.
    std::array<Ref<WheelCollider>, 2> wheels;
    /// Under `leanBody`, so they lean with it; put at their wheels' poses every frame.
    std::array<Ref<SceneObject>, 2> wheelMeshes;
    /// A child of this object at the ground under the wheels, turned about the bike's length.
    Ref<SceneObject> leanBody;
    /// Where the rider sits, under `leanBody`.
    Ref<SceneObject> riderPoint;
    Ref<SkidMarks> skidMarks;
    Ref<TyreSmoke> tyreSmoke;
    Ref<AudioSource> engineAudio;

    /// Km/h along the bike's heading.
    float speed() const { return speed_; }
    int gear() const { return drivetrain_.gear(); }
    float revs() const { return drivetrain_.revs(); }
    /// Degrees the body leans, positive to the right.
    float lean() const { return lean_; }
    float steerAngle() const { return steer_; }

    /// Throws the rider now, as a crash does (a script's or the game's own reasons).
    void ThrowRider();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Balance();
    void Drive(float forwardSpeed, float dt);
    void MarkSlides(const std::array<WheelReading, 2>& readings);

    Ref<Rigidbody> body_;
    Drivetrain drivetrain_;
    float speed_ = 0.0f;
    float steer_ = 0.0f;
    float lean_ = 0.0f;
    float throttle_ = 0.0f;
    std::array<SkidTrail, 2> trails_{};
};

}  // namespace rp
