#include "missions/MissionPerson.h"

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "missions/LevelsManager.h"
#include "platform/anim/Animator.h"
#include "platform/app/Trace.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "ui/GenericPopup.h"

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

void MissionPerson::OnMissionComplete() {
    if (rescued) Destroy(gameObject());
}

}  // namespace rp
