/*
 * Holds the AI driver at the seat while `driving` is set, and throws him from the door once it is
 * false. Update takes that flag as it finds it and does not consult the VehicleControl.
 */
#include "vehicles/CarComponents.h"

#include "packages/vehicles/VehicleControl.h"
#include "platform/app/Trace.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/ThrownRider.h"

namespace rp {

void CarComponents::SetVehicleStatus(VehicleStatus status) {
    if (status == vehicleStatus) return;
    if (Trace::IsOpen()) {
        Trace::Event("vehicle_status",
                     {{"vehicle", gameObject().name()}, {"from", ToString(vehicleStatus)}, {"to", ToString(status)}});
    }
    // Assigned after the trace, which still needs the old status for its "from" field.
    vehicleStatus = status;
}

void CarComponents::Activation(bool value) {
    if (handleTrigger) handleTrigger->SetActive(value);
}

void CarComponents::Awake() { control_ = GetComponent<VehicleControl>(); }

void CarComponents::Update() {
    if (!driver) return;
    if (driving) {
        if (sitPoint)
            driver->transform().SetPositionAndRotation(sitPoint->transform().position(),
                                                       sitPoint->transform().rotation());
        return;
    }
    SceneObject& rider = *driver;
    // Cleared before the throw, so later updates return at once and he is thrown a single time.
    driver = nullptr;
    // Out by the door, not through the roof.
    if (handleTrigger) {
        // Moved before ThrowRider, so the throw starts at the door; without a handleTrigger he
        // starts from where he is.
        rider.transform().SetPositionAndRotation(handleTrigger->transform().position(),
                                                 handleTrigger->transform().rotation());
    }
    ThrowRider(gameObject(), rider, deathSoundClips, "InCar");
    if (dummy) dummy->SetActive(false);
}

}  // namespace rp
