/*
 * Switches the HUD between its on-foot and driving groups. Layout requests arrive as OnSetUIState
 * events while the component is enabled, or by direct call, and end in SetUIStates, which records
 * the pair and has SwitchUIState tell each group whether to show. Start must fill UIs first, since
 * a switch loops over that array alone.
 */
#include "ui/UIManager.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/SingleInstance.h"
#include "platform/scene/SceneObject.h"
#include "ui/DrivingStateUI.h"
#include "ui/HudTrace.h"
#include "ui/LocomotionCommonStateUI.h"

namespace rp {

StaticRef<UIManager> UIManager::Instance;

void UIManager::Awake() {
    // A component that fails to claim Instance stops here, so its icon is not registered.
    if (!ClaimInstance(Instance, *this)) return;
    if (Component* icon = ObjectiveTrackingIcon.get()) GameController::AddCrosshair(icon);
}

void UIManager::Start() {
    UIs = {Ref<UIStateIdentifier>(LocomotionUI.get()), Ref<UIStateIdentifier>(DrivingUI.get())};
    SetUIStates(UIState::Locomotion, UISubState::Fighting);
}

// The vehicle package switches the HUD through the bus, not through this class.
void UIManager::OnEnable() {
    EventManager::AddOnPlayerDeathEventListener({this, &UIManager::OnPlayerDeath});
    EventManager::AddOnSetUIStateEventListener({this, &UIManager::SetUIStates});
}

void UIManager::OnDisable() {
    EventManager::RemoveOnPlayerDeathEventListener({this, &UIManager::OnPlayerDeath});
    EventManager::RemoveOnSetUIStateEventListener({this, &UIManager::SetUIStates});
}

void UIManager::OnDestroy() { ReleaseInstance(Instance, *this); }

void UIManager::SetUIStates(UIState mainState, UISubState subState) {
    // Stored ahead of SwitchUIState, so the on-foot group holds the new sub-state by the time it
    // is activated.
    if (LocomotionCommonStateUI* onFoot = LocomotionUI.get()) onFoot->subState = subState;
    // Compared before the fields are overwritten. The traced_ flag makes the first call count as a
    // change, though the fields already start as Locomotion and Fighting, the pair Start sets.
    const bool changed = !traced_ || mainState != UIstate || subState != UISubstate;
    UIstate = mainState;
    UISubstate = subState;
    SwitchUIState(mainState);
    if (changed) HudTrace::State(mainState, subState);
    traced_ = true;
}

void UIManager::SwitchUIState(UIState state) {
    for (const Ref<UIStateIdentifier>& ui : UIs) {
        if (UIStateIdentifier* group = ui.get()) group->SetButtonsActivation(group->state == state);
    }
}

void UIManager::SetDrivingState() { EventManager::InvokeOnSetUIStateEvent(UIState::Driving, UISubState::Shooting); }
void UIManager::SetShootingState() { EventManager::InvokeOnSetUIStateEvent(UIState::Locomotion, UISubState::Shooting); }
void UIManager::SetFightingState() { EventManager::InvokeOnSetUIStateEvent(UIState::Locomotion, UISubState::Fighting); }

void UIManager::OnPlayerDeath() {
    if (SceneObject* controls = ControllsUI.get()) controls->SetActive(false);
}

}  // namespace rp
