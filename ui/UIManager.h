#pragma once

#include <array>

#include "core/StaticRef.h"
#include "core/UIState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class DrivingStateUI;
class LocomotionCommonStateUI;
class UIStateIdentifier;

/// The HUD's layout: which touch controls show for on foot with fists, on foot with a gun and
/// driving. Every change of layout goes through SetUIStates.
class UIManager : public Component {
public:
    UIManager() { receivesFrameCalls_ = false; }

    static StaticRef<UIManager> Instance;

    /// The HUD icon that points to the objective; handed to the registry when created.
    Ref<Component> ObjectiveTrackingIcon;
    /// Root of all touch controls: hidden when the player dies.
    Ref<SceneObject> ControllsUI;
    UIState UIstate = UIState::Locomotion;
    UISubState UISubstate = UISubState::Fighting;
    Ref<LocomotionCommonStateUI> LocomotionUI;
    Ref<DrivingStateUI> DrivingUI;
    std::array<Ref<UIStateIdentifier>, 2> UIs;

    /// The one entry point for a change of layout: remembers the pair and shows its widgets.
    void SetUIStates(UIState mainState, UISubState subState);
    /// Shows the main group of `state` and hides the other.
    void SwitchUIState(UIState state);

    // Raise OnSetUIState only (with the driving, shooting and fighting pairs).
    void SetDrivingState();
    void SetShootingState();
    void SetFightingState();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPlayerDeath();

    /// The trace notes a change of layout, not each of the seated player's calls every frame.
    bool traced_ = false;
};

}  // namespace rp
