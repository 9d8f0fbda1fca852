#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace rp {

/// The in-game menus around the HUD: pause on the back key, the death menu, the checkpoint
/// reward panel, the weapon wheel toggle and the head-shot banner.
class MenusManager : public Component {
public:
    /// Real milliseconds a head-shot banner stays up.
    static constexpr int kHeadShotMilliseconds = 2000;

    Ref<SceneObject> checkpointCompleteMenu;
    Ref<SceneObject> headshotUIParent;
    Prefab headShotUI;
    Ref<SceneObject> controllsUI;
    Ref<SceneObject> weaponWheel;
    Ref<SceneObject> PauseMenu;
    Ref<SceneObject> PlayerDeathMenu;
    bool GamePaused = false;

    /// Pauses (time scale 0, controls hidden, pause menu up, one interstitial) or resumes.
    void OnGamePause(bool value);
    void OnPlayerDeath();
    void OnNextButton();
    void OnStartGame(SceneObject* object);
    void ToggleWeaponWheel();
    void CollectCheckpointReward();
    /// Puts a head-shot banner up for a moment.
    void OnHeadShot();
    void OnLevelComplete() {}
    void OnAddHealth() {}

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool DeathMenuShown() const;
};

}  // namespace rp
