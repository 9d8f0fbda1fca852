#include "missions/MissionPerson.h"

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "missions/LevelsManager.h"
#include "packages/vehicles/DriveVehicle.h"
#include "platform/anim/Animator.h"
#include "platform/app/Trace.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "ui/GenericPopup.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"

namespace rp {

namespace {
constexpr int kHostaged = Animator::StringToHash("Hostaged");
}  // namespace

void MissionPerson::Awake() {
    anim = GetComponentInChildren<Animator>(true);
    ai = GetComponent<HumanAI>();
}

void MissionPerson::OnEnable() {
    EventManager::AddOnMissionCompleteEventListener({this, &MissionPerson::OnMissionComplete});
}

void MissionPerson::OnDisable() {
    EventManager::RemoveOnMissionCompleteEventListener({this, &MissionPerson::OnMissionComplete});
}

void MissionPerson::OnPlayerReached() {
    if (Animator* a = anim.get()) a->SetBool(kHostaged, false);
    if (HumanAI* human = ai.get()) {
        human->AllyTransform = GameController::GetPlayer();
        // Entering Follow starts the ally checks and the run after the player.
        human->SetState(AIState::Follow);
        human->canBeDisabled = false;
    }
    if (GenericPopup* popup = GenericPopup::Instance.get())
        popup->ShowOneButtonPopup(kThanksTitle, kThanksBody, {}, {});
    if (LevelsManager* levels = LevelsManager::Instance.get()) levels->ActivateEndLevelPoint(levelIndex);
    rescued = true;
    Trace::Event("hostage_freed", {{"name", gameObject().name()}, {"level", levelIndex}});
}

void MissionPerson::Update() {
    // Only a freed person rides along: one still tied whom the player's death left idle must not
    // turn up in whatever car the player takes next.
    HumanAI* human = ai.get();
    if (!rescued || !human || human->State() != AIState::Idle) return;
    DriveVehicle* vehicle = human->CheckIfPlayerInVehicle();
    if (!vehicle) return;
    human->GetIntoCar(vehicle);
    if (human->State() == AIState::InCar)
        ride_ = vehicle->carComponents.get();
    else if (human->State() == AIState::OnBike)
        ride_ = vehicle->bikeComponents.get();
}

void MissionPerson::OnMissionComplete() {
    if (!rescued) return;
    // The vehicle stays in the street after he has gone: left flagged, it would finish a later
    // rescue at the end point without its hostage.
    if (Activatable* vehicle = ride_.get()) vehicle->MissionObject = false;
    Destroy(gameObject());
}

}  // namespace rp
