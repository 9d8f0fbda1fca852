#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"

namespace rp {

class AudioClip;
class MinimapItem;
class UITextTypeWriter;

/// One scripted story level, on its level root: its texts, places and kill target, the start
/// objective once the city has loaded, the speeches its triggers ask for and the OK button's
/// answers. The most recently created level is Instance.
class StoryModeLevelData : public Component {
public:
    static StaticRef<StoryModeLevelData> Instance;

    StoryModeLevelData() { receivesFrameCalls_ = false; }

    /// The level's own number, 1 to 10: it picks what the OK button does.
    std::int32_t levelIndex = 0;
    std::int32_t levelCompleteCash = 0;
    /// The next speech's entry in objectiveInfo; it only grows.
    std::int32_t currentTaskIndex = 0;
    /// Entry 0 is the start objective, the rest the popups and speeches in the order they come.
    std::vector<std::string> objectiveInfo;
    Ref<SceneObject> startPos;
    std::int32_t enemiesToKill = 0;
    std::int32_t totalEnemiesKilled = 0;
    Ref<SceneObject> cutSceneCamera;
    /// Where the first cut-scene puts the player.
    Ref<SceneObject> playerPos;
    std::vector<std::shared_ptr<const AudioClip>> cutSceneAudio;
    /// Stands still (kinematic) until the start objective is answered, so it waits for the ground.
    Ref<SceneObject> car;
    Ref<SceneObject> enemiesArea;
    /// Switched on when the kill target is reached.
    Ref<SceneObject> cube_on;
    Ref<SceneObject> enemies_Area;
    bool enemy_counter_check = false;
    /// Seconds per character of this level's speeches.
    float speechSpeed = 0.04f;
    /// Seconds the mission-complete screen stays up before the reward popup.
    std::int32_t completeScreenTime = 3;

    /// Seconds after the level starts before the route to the objective is drawn.
    static constexpr float kRouteDelay = 3.0f;

    /// The OK button's answer at the end of a level's last speech.
    void OnOkayBtn();
    /// The OK button's answer to level 3's cut-scene: back to play.
    void btn_ok_click();
    void cube_on1();

    /// The text `objectiveInfo[index]`, or empty past its end (a level file checks its count).
    const std::string& Objective(std::int32_t index) const;
    /// A one-button "Objective" box with objectiveInfo[index].
    void ObjectivePopup(std::int32_t index) const;
    /// Music to intense, objective popup `popup` and `count` enemies at `area`.
    void Wave(std::int32_t count, SceneObject* area, std::int32_t popup = 1) const;
    /// Shows the speech bubble typing objectiveInfo[currentTaskIndex].
    void Speech() const;
    /// Plays cutSceneAudio[clip] on the voice-over source.
    void VoiceOver(std::size_t clip) const;
    enum class OkAnswer { OnOkayBtn, btn_ok_click };
    /// Adds one of the answers to the speech bubble's OK button; each is added once, and the
    /// button keeps every answer added, in order.
    void AddOkAnswer(OkAnswer answer);

    /// The gameplay flow's mission-complete sequence for this level.
    void MissionComplete();

    /// Called at every human's death: counts it toward the kill target of the running level.
    static void CountEnemyDeath();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowStartObjective();
    UITextTypeWriter* TypeWriter() const;

    bool okayAdded_ = false;
    bool btnOkAdded_ = false;
};

}  // namespace rp
