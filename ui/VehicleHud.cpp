/*
 * Polls the player's DriveVehicle each frame and matches two buttons to it; with no player or no
 * such component both are hidden.
 */
#include "ui/VehicleHud.h"

#include "core/GameController.h"
#include "packages/vehicles/DriveVehicle.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
void Show(const Ref<SceneObject>& widget, bool show) {
    // SetActive is called only on a difference, as Update asks every frame.
    if (widget && widget->activeSelf() != show) widget->SetActive(show);
}
}  // namespace

void VehicleHud::Update() {
    SceneObject* player = GameController::GetPlayer();
    const DriveVehicle* drive = player ? player->GetComponent<DriveVehicle>() : nullptr;
    Show(getInButton, drive && drive->controlMode == ControlMode::touch && drive->vehicleInReach());
    Show(rightCarButton, drive && drive->rightingOffered());
}

}  // namespace rp
