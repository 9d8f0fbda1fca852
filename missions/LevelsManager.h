#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/StaticRef.h"
#include "missions/CarearLevel.h"
#include "missions/LevelCheckpoint.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioClip;
class AudioSource;
class MinimapItem;

/// Story mode's checkpoint levels, one after another: offers the stored level at its start
/// point, starts its mission when the player accepts, and walks it through its checkpoint, its
/// item, hostage or vehicle, and its end point to the next level. Progress is "levelIndex".
class LevelsManager : public Component {
public:
    static StaticRef<LevelsManager> Instance;

    /// Seconds after the city has streamed in before the welcome popup.
    static constexpr float kWelcomeDelay = 2.0f;
    static constexpr const char* kWelcomeTitle = "Welcome";
    static constexpr const char* kWelcomeBody =
        "You started the story mode, Checkout mission start point on the minimap. You can start mission from "
        "there.";

    /// One root object per level; only the current one is active.
    std::vector<Ref<SceneObject>> LevelList;
    /// The current level; read from "levelIndex" when created.
    std::int32_t levelIndex = 0;
    /// The spawn point the tracker goes to at mission start, and the checkpoint that counts as
    /// the last; scene data, never changed.
    std::int32_t checkpointIndex = 0;
    Prefab objectiveTrackerTemplate;
    /// Level records, parallel to LevelList and levelCheckpoints.
    std::vector<std::shared_ptr<CarearLevel>> Levels;
    /// Checkpoints completed since the current mission started; the mission vehicle reads it.
    std::int32_t checkpointCompleted = 0;
    std::vector<LevelCheckpoint> levelCheckpoints;
    /// The objective tracker: made at the first mission start, then moved and reused.
    Ref<SceneObject> tracker;
    /// The current level's minimap highlight.
    Ref<MinimapItem> minimapItem;
    /// The mission vehicle (a LevelVehicle with car components), shared by the levels that spawn it.
    Ref<SceneObject> levelVehicle;
    Ref<AudioSource> audioSource;
    std::shared_ptr<const AudioClip> missionCompleteSound;
    /// Kept for the scene data; no step plays it (the game never fails a mission).
    std::shared_ptr<const AudioClip> missionFailed;

    /// The current level's record and scene record; null once every level is done.
    CarearLevel* currentCarearLevel() const;
    LevelCheckpoint* currentLevelCheckpoint();
    SceneObject* Tracker() const { return tracker.get(); }
    /// Every level has been completed: nothing is offered any more.
    bool allLevelsDone() const;

    /// Starts the current level's mission: its checkpoint's enemies, the tracker, the vehicle
    /// and the mission objects.
    void StartMission();
    /// Switches the current level's end point on and moves the tracker and highlight onto it.
    /// The argument is not read.
    void ActivateEndLevelPoint(std::int32_t levelIndex);
    /// Asks the citizen pool for the current checkpoint's enemies.
    void StartLevel(CarearLevel& currentLevel, LevelCheckpoint& currentLevelSpawnPoints);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OfferLevel(bool next);
    void HighlightItem();
    void MoveTracker(const Vector3& position);
    void OnCheckpointComplete();
    void OnMissionComplete();
    void OnGotMissionVehicle(std::int32_t levelIndex);
    void OnEnvironmentLoaded();
};

}  // namespace rp
