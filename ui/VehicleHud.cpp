#include "ui/VehicleHud.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "packages/vehicles/DriveVehicle.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void VehicleHud::Start() { OnSetUIState(UIState::Locomotion, UISubState::Fighting); }

void VehicleHud::OnEnable() { EventManager::AddOnSetUIStateEventListener({this, &VehicleHud::OnSetUIState}); }

void VehicleHud::OnDisable() { EventManager::RemoveOnSetUIStateEventListener({this, &VehicleHud::OnSetUIState}); }

void VehicleHud::OnSetUIState(UIState mainState, UISubState /*subState*/) {
    const bool driving = mainState == UIState::Driving;
    for (const Ref<SceneObject>& control : onFootControls) {
        if (control) control->SetActive(!driving);
    }
    if (drivingControls) drivingControls->SetActive(driving);
}

void VehicleHud::Update() {
    if (!getInButton) return;
    SceneObject* player = GameController::GetPlayer();
    const DriveVehicle* drive = player ? player->GetComponent<DriveVehicle>() : nullptr;
    const bool show = drive && drive->controlMode == ControlMode::touch && drive->vehicleInReach();
    if (getInButton->activeSelf() != show) getInButton->SetActive(show);
}

}  // namespace rp
