#include "missions/LevelEndPoint.h"

#include <cstdint>

#include <fmt/format.h>

#include "core/EventManager.h"
#include "missions/Activatable.h"
#include "missions/CarearLevel.h"
#include "missions/LevelsManager.h"
#include "platform/app/Debug.h"
#include "platform/app/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "ui/GenericPopup.h"
#include "vehicles/CarComponents.h"

namespace rp {

namespace {

// The body or any object above it carries a mission object; a car seats its passenger below
// its own components, so every level of the chain is asked.
bool CarriesMissionObject(const SceneObject& body) {
    for (const Transform* t = &body.transform(); t; t = t->parent()) {
        for (Activatable* a : t->gameObject().GetComponents<Activatable>())
            if (a->MissionObject) return true;
    }
    return false;
}

}  // namespace

void LevelEndPoint::OnTriggerEnter(Collider& other) {
    // One arrival pays once, whichever of a body's colliders reports first.
    if (MissionComplete) return;
    if (ItemMission) {
        if (other.gameObject().CompareTag("Player")) Complete();
        return;
    }
    Debug::Log("{}", other.gameObject().name());
    if (CarriesMissionObject(other.gameObject())) Complete();
}

void LevelEndPoint::Complete() {
    const std::int32_t reward = level ? level->cashReward : 0;
    const std::int32_t number = level ? level->levelIndex : 0;
    if (GenericPopup* popup = GenericPopup::Instance.get()) {
        popup->ShowOneButtonPopup(kTitle, fmt::format("Mission reward {0} Cash", reward), kCollect, [reward, number] {
            Trace::Event("mission_reward_paid", {{"level", number}, {"amount", reward}});
            EventManager::InvokeOnAddCashEvent(reward);
        });
    }
    MissionComplete = true;
    if (ItemMission) Trace::Event("item_delivered", {{"level", number}});
    Trace::Event("mission_completed", {{"level", number}, {"reward", reward}});
    gameObject().SetActive(false);
    EventManager::InvokeOnMissionCompleteEvent();
    if (LevelsManager* levels = LevelsManager::Instance.get()) {
        if (SceneObject* vehicle = levels->levelVehicle.get())
            if (CarComponents* car = vehicle->GetComponent<CarComponents>()) car->MissionObject = false;
    }
}

}  // namespace rp
