#include "ui/VehicleHud.h"

#include "core/GameController.h"
#include "packages/vehicles/DriveVehicle.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void VehicleHud::Update() {
    if (!getInButton) return;
    SceneObject* player = GameController::GetPlayer();
    const DriveVehicle* drive = player ? player->GetComponent<DriveVehicle>() : nullptr;
    const bool show = drive && drive->controlMode == ControlMode::touch && drive->vehicleInReach();
    if (getInButton->activeSelf() != show) getInButton->SetActive(show);
}

}  // namespace rp
