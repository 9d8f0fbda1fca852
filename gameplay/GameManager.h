#pragma once

#include <cstdint>
#include <vector>

#include "core/PlayerInventory.h"
#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioSource;
class Camera;
class MinimapRenderer;
class RouteFinder;
class StoryModeLevelData;
class ThirdPersonController;

/// The gameplay scene's controller: picks free or story play from the stored mode, spawns the
/// selected character weightless behind the fade cover, gives it gravity once the city around it
/// has streamed in, switches the on-foot and aiming cameras, and runs the end of a story mission.
class GameManager : public Component {
public:
    static StaticRef<GameManager> Instance;

    Ref<SceneObject> levelManager;
    Ref<SceneObject> phoneManager;
    PlayerInventory playerInventory;
    Ref<SceneObject> playerSpawnPoint;
    bool spawnPlayer = true;
    std::vector<Prefab> playerTemplates;
    Ref<SceneObject> player;
    Ref<Component> OjbectiveRect;
    Ref<Camera> vehicleCamera;
    Ref<SceneObject> playerCamera;
    Ref<SceneObject> playerAimCamera;
    Ref<ThirdPersonController> controller;
    Ref<SceneObject> UI;
    Ref<SceneObject> fade;
    Ref<SceneObject> freeModeStartPos;
    Ref<SceneObject> missionCompleteScreen;
    /// The HUD's minimap, switched on once the mode is chosen, and its route to the objective.
    Ref<MinimapRenderer> minimapRenderer;
    Ref<RouteFinder> routes;
    /// The running story level's reward, written by the level when it starts; the
    /// mission-complete popup states it and pays it.
    std::int32_t levelCompleteCash = 0;
    /// The running story level (set by the level when it starts), the speech bubble its
    /// cut-scenes type into and the source its voice-over plays on.
    Ref<StoryModeLevelData> currentLevel;
    Ref<SceneObject> speechBubble;
    Ref<AudioSource> voiceOverAudioSource;
    /// Seconds the completion screen stays up before the reward popup.
    float missionCompleteScreenTime = 3.0f;

    /// Seconds after which free play gives gravity even if the city never reports in.
    static constexpr float kGravityFallback = 8.0f;

    /// Spawns the selected character at `pos`, weightless, under the spawn point.
    void SpawnPlayer(const SceneObject& pos);
    void EnablePlayerGravity();
    void SetAim(bool value) { Aiming(value); }
    void Aiming(bool value);
    /// The vehicle camera's object while it is on, else the main camera's.
    SceneObject* currentCam() const;
    /// Gameplay runs in free mode: "GameMode" is anything but story mode (1).
    bool freeMode() const;

    void OnMissioComplete();
    /// The reward popup: either button pays the reward, then goes home or on to the next level.
    void ShowMissionCompleteDetails();
    void OnNextBtn();
    void MainMenu();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Level objects on for story play, off for free play.
    void SelectMode();
    /// The normal camera on and the aiming one off, or the reverse.
    void ShowOnFootCamera(bool value);
};

}  // namespace rp
