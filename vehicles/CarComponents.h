#pragma once

#include <memory>
#include <vector>

#include "missions/Activatable.h"
#include "packages/vehicles/CameraViewSetting.h"
#include "packages/vehicles/DriveStatus.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioClip;
class SceneObject;
class VehicleControl;
class VehicleDoor;

/// The game's side of a car: its door and seats, whom it answers to, and what becomes of an AI
/// driver it throws. A mission can switch the car off for entering.
class CarComponents : public Activatable {
public:
    /// The player must stand in it, beside the driver's door, to get in.
    Ref<SceneObject> handleTrigger;
    Ref<VehicleDoor> door;
    Ref<SceneObject> sitPoint;
    Ref<SceneObject> driver;
    Ref<SceneObject> secondSitPoint;
    Ref<SceneObject> dummy;
    std::vector<std::shared_ptr<const AudioClip>> deathSoundClips;
    CameraViewSetting cameraViewSetting;
    bool driving = true;
    /// Player while the player drives it; the people it hits read it.
    VehicleStatus vehicleStatus = VehicleStatus::EmptyOff;

    /// The car's engine and wheels, on the same object.
    VehicleControl* control() const { return control_.get(); }
    /// Changes the status, with a trace line when it changes.
    void SetVehicleStatus(VehicleStatus status);

    void Activation(bool value) override;

    void Awake() override;
    void Update() override;

private:
    Ref<VehicleControl> control_;
};

}  // namespace rp
