/*
 * Runs the story levels as a chain driven by events. Awake restores levelIndex and Start offers
 * that level; the start event then spawns enemies and places the tracker, vehicle and mission
 * objects. Completing the last checkpoint leads either to an item or straight to the end point,
 * which a vehicle or a freed hostage can also switch on. Mission completion clears the old level
 * away, steps levelIndex and offers the next one. Levels, levelCheckpoints and LevelList share
 * that index, so their order must match.
 */
#include "missions/LevelsManager.h"

#include <algorithm>
#include <string>

#include "ai/CitizenAIController.h"
#include "core/EventManager.h"
#include "core/PreferenceKeys.h"
#include "core/SFXManager.h"
#include "missions/LevelVehicle.h"
#include "packages/analytics/Analytics.h"
#include "packages/minimap/MinimapItem.h"
#include "platform/app/Debug.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "ui/GenericPopup.h"

namespace rp {

StaticRef<LevelsManager> LevelsManager::Instance;

namespace {

void SetSituation(GameSituation situation) {
    if (SFXManager* sfx = SFXManager::Instance.get()) sfx->SetSituation(situation);
}

void OneButtonPopup(const std::string& title, const std::string& body) {
    if (GenericPopup* popup = GenericPopup::Instance.get()) popup->ShowOneButtonPopup(title, body, {}, {});
}

}  // namespace

// Null also covers the state after the last level, when levelIndex equals the list's size, so
// callers test the result instead of the index.
CarearLevel* LevelsManager::currentCarearLevel() const {
    if (levelIndex < 0 || levelIndex >= static_cast<std::int32_t>(Levels.size())) return nullptr;
    return Levels[static_cast<std::size_t>(levelIndex)].get();
}

LevelCheckpoint* LevelsManager::currentLevelCheckpoint() {
    if (levelIndex < 0 || levelIndex >= static_cast<std::int32_t>(levelCheckpoints.size())) return nullptr;
    return &levelCheckpoints[static_cast<std::size_t>(levelIndex)];
}

// Measured against the scene records, not Levels, so levelCheckpoints decides how long the story
// is.
bool LevelsManager::allLevelsDone() const { return levelIndex >= static_cast<std::int32_t>(levelCheckpoints.size()); }

void LevelsManager::Awake() {
    // One controller per gameplay scene: the newest is the one the level objects reach.
    Instance = this;
    levelIndex = PlayerPrefs::GetInt(PrefKey::levelIndex, 0);
    // A stored level this build does not have (a shorter level list, a damaged value) would
    // offer nothing for good: the player goes on from the nearest level there is instead.
    const auto count = static_cast<std::int32_t>(levelCheckpoints.size());
    // An empty list skips the clamp, whose upper bound would be -1, below its lower one. With 10
    // levels a stored 12 becomes 9 and a stored -3 becomes 0; the preference itself is not
    // rewritten here.
    if (count > 0 && (levelIndex < 0 || levelIndex >= count)) {
        Debug::LogWarning("Stored story level {} is not among the {} levels; offering level {}", levelIndex, count,
                          std::clamp(levelIndex, 0, count - 1));
        levelIndex = std::clamp(levelIndex, 0, count - 1);
    }
    audioSource = GetComponent<AudioSource>();
}

// Each listener is an object and method pair, so a handler added here needs the same pair in
// OnDisable, or the bus would keep calling a disabled controller.
void LevelsManager::OnEnable() {
    EventManager::AddOnStartMissionEventListener({this, &LevelsManager::StartMission});
    EventManager::AddOnCheckpointCompleteEventListener({this, &LevelsManager::OnCheckpointComplete});
    EventManager::AddOnMissionCompleteEventListener({this, &LevelsManager::OnMissionComplete});
    EventManager::AddOnGotMissionVehicleEventListener({this, &LevelsManager::OnGotMissionVehicle});
    EventManager::AddOnEnvironmentLoadedEventListener({this, &LevelsManager::OnEnvironmentLoaded});
}

void LevelsManager::OnDisable() {
    EventManager::RemoveOnStartMissionEventListener({this, &LevelsManager::StartMission});
    EventManager::RemoveOnCheckpointCompleteEventListener({this, &LevelsManager::OnCheckpointComplete});
    EventManager::RemoveOnMissionCompleteEventListener({this, &LevelsManager::OnMissionComplete});
    EventManager::RemoveOnGotMissionVehicleEventListener({this, &LevelsManager::OnGotMissionVehicle});
    EventManager::RemoveOnEnvironmentLoadedEventListener({this, &LevelsManager::OnEnvironmentLoaded});
}

void LevelsManager::Start() { OfferLevel(false); }

void LevelsManager::OnDestroy() {
    // A newer controller may have taken Instance in its Awake; the old one must not clear it on
    // its way out.
    if (Instance.get() == this) Instance.reset();
}

// Needs both records for the current index and does nothing otherwise. The next flag only decides
// whether the start point's name is logged.
void LevelsManager::OfferLevel(bool next) {
    CarearLevel* level = currentCarearLevel();
    LevelCheckpoint* scene = currentLevelCheckpoint();
    if (!level || !scene) return;
    if (levelIndex < static_cast<std::int32_t>(LevelList.size())) {
        if (SceneObject* root = LevelList[static_cast<std::size_t>(levelIndex)].get()) root->SetActive(true);
    }
    SceneObject* start = scene->levelStartPoint.get();
    if (!start) return;
    start->SetActive(true);
    if (next) Debug::Log("{}", start->name());
    Trace::Event("mission_offered", {{"level", level->levelIndex}, {"at", start->transform().position()}});
    // Without a template the level is still on offer, just without a minimap mark; later steps
    // test minimapItem for that reason.
    if (!level->minimapHighlightItemTemplate) return;
    SceneObject& item = Instantiate(level->minimapHighlightItemTemplate, start->transform().position());
    minimapItem = item.GetComponent<MinimapItem>();
    EventManager::InvokeOnModifyMinimapHighlightItemEvent(minimapItem.get(), HighlightModificationType::Add);
}

void LevelsManager::StartMission() {
    CarearLevel* level = currentCarearLevel();
    LevelCheckpoint* scene = currentLevelCheckpoint();
    if (!level || !scene) return;
    checkpointCompleted = 0;
    // Keeps its default value when checkpointIndex has no spawn point; the tracker and highlight
    // are then placed there.
    Vector3 at;
    if (checkpointIndex >= 0 && checkpointIndex < static_cast<std::int32_t>(scene->spawnPoints.size())) {
        if (SceneObject* point = scene->spawnPoints[static_cast<std::size_t>(checkpointIndex)].get()) {
            at = point->transform().position();
            point->SetActive(true);
        }
    }
    Trace::Event("mission_started", {{"level", level->levelIndex}, {"reward", level->cashReward}});
    // The enemies come from the level record's own CheckpointIndex, while the tracker position
    // above comes from this controller's checkpointIndex.
    StartLevel(*level, *scene);

    if (SceneObject* t = tracker.get()) {
        t->transform().SetLocalPosition(at);
        t->transform().SetLocalRotation(Quaternion::identity());
    } else if (objectiveTrackerTemplate) {
        tracker = &Instantiate(objectiveTrackerTemplate, at);
    }
    if (MinimapItem* item = minimapItem.get()) item->transform().SetPosition(at);
    if (SceneObject* t = tracker.get()) t->SetActive(true);

    if (level->spawnVehicle) {
        if (SceneObject* vehicle = levelVehicle.get()) {
            if (SceneObject* point = scene->levelVehiclePoint.get())
                vehicle->transform().SetPositionAndRotation(point->transform().position(),
                                                            point->transform().rotation());
            // Placed and readied while the object may still be off: switching it on runs
            // LevelVehicle::OnEnable, which puts it on the minimap.
            if (LevelVehicle* marker = vehicle->GetComponent<LevelVehicle>()) marker->ReadyForMission();
            vehicle->SetActive(true);
        }
    }
    for (const Ref<SceneObject>& object : scene->missionObjs)
        if (SceneObject* o = object.get()) o->SetActive(true);
}

void LevelsManager::StartLevel(CarearLevel& currentLevel, LevelCheckpoint& currentLevelSpawnPoints) {
    const CheckPointData* checkpoint = currentLevel.currentCheckpoint();
    // A negative index turns into a huge unsigned number, so the single comparison below rejects
    // it along with one past the end.
    const auto at = static_cast<std::size_t>(currentLevel.CheckpointIndex);
    SceneObject* point =
        at < currentLevelSpawnPoints.spawnPoints.size() ? currentLevelSpawnPoints.spawnPoints[at].get() : nullptr;
    CitizenAIController* citizens = CitizenAIController::Instance.get();
    // Enemies need a checkpoint, a spawn point and the citizen pool; if one is absent the mission
    // still starts, without new enemies.
    if (checkpoint && point && citizens) citizens->SpawnCheckpointEnemies(*checkpoint, point->transform());
    Trace::Event("checkpoint_started",
                 {{"level", currentLevel.levelIndex},
                  {"checkpoint", currentLevel.CheckpointIndex},
                  {"enemies", citizens ? static_cast<std::int64_t>(citizens->checkpointEnemies.size()) : 0}});
}

// Only moves the tracker. Showing it is left to the caller, as HighlightItem does.
void LevelsManager::MoveTracker(const Vector3& position) {
    if (SceneObject* t = tracker.get()) t->transform().SetPosition(position);
}

void LevelsManager::OnCheckpointComplete() {
    CarearLevel* level = currentCarearLevel();
    LevelCheckpoint* scene = currentLevelCheckpoint();
    if (!level || !scene) return;
    // Reported before the last-checkpoint test below, so earlier checkpoints are counted as well.
    Analytics::Progression("progression_complete", PlayerPrefs::GetString(PrefKey::Selected_mode_Name, ""),
                           PlayerPrefs::GetString(PrefKey::Selected_Level, ""));
    ++checkpointCompleted;
    Trace::Event("checkpoint_completed", {{"level", level->levelIndex}, {"checkpoint", level->CheckpointIndex}});
    SetSituation(GameSituation::Normal);
    // With 3 checkpoints only a checkpointIndex of 2 goes on to the item or end point. The cast
    // comes before the subtraction, so an empty list gives -1 instead of wrapping round.
    if (checkpointIndex != static_cast<std::int32_t>(level->checkpoints.size()) - 1) return;
    // A level with items returns without switching the end point on, whether or not the current
    // item has been picked already.
    if (scene->hasItems()) {
        Debug::Log("has item");
        if (CheckpointItem* item = scene->currentCheckpointItem(); item && !item->picked) HighlightItem();
        return;
    }
    ActivateEndLevelPoint(levelIndex);
}

void LevelsManager::HighlightItem() {
    LevelCheckpoint* scene = currentLevelCheckpoint();
    CheckpointItem* item = scene ? scene->currentCheckpointItem() : nullptr;
    if (!item) return;
    // If the item's object is gone, the tracker is shown where it stands and the popup still names
    // the item.
    if (SceneObject* object = item->item.get()) {
        MoveTracker(object->transform().position());
        object->SetActive(true);
    }
    if (SceneObject* t = tracker.get()) t->SetActive(true);
    OneButtonPopup("Good Job!", "Get " + item->name);
}

// MissionPerson passes its own level number, yet the end point switched on is that of the
// controller's current level.
void LevelsManager::ActivateEndLevelPoint(std::int32_t /*levelIndex*/) {
    LevelCheckpoint* scene = currentLevelCheckpoint();
    if (!scene) return;
    Debug::Log("Activated End Point");
    if (SceneObject* end = scene->levelEndPoint.get()) {
        const Vector3 at = end->transform().position();
        MoveTracker(at);
        if (MinimapItem* item = minimapItem.get()) item->transform().SetPosition(at);
    }
    // Called even when there is no end point object to move the tracker to; the scene record
    // handles the activation.
    scene->EndPointActivation(true);
}

void LevelsManager::OnMissionComplete() {
    // Once the story is over, a further completion event must not push levelIndex on.
    if (allLevelsDone()) return;
    if (MinimapItem* item = minimapItem.get()) {
        // The map has to drop the mark while the item still exists, so the event goes out before
        // Destroy. The reset then leaves the reference empty for OfferLevel to fill.
        EventManager::InvokeOnModifyMinimapHighlightItemEvent(item, HighlightModificationType::Remove);
        Destroy(item->gameObject());
        minimapItem.reset();
    }
    // A level without a highlight still packs its objects away.
    if (SceneObject* t = tracker.get()) t->SetActive(false);
    if (levelIndex < static_cast<std::int32_t>(LevelList.size())) {
        if (SceneObject* root = LevelList[static_cast<std::size_t>(levelIndex)].get()) root->SetActive(false);
    }
    // Stepped only after the old root is switched off, because LevelList is read with the same
    // index; OfferLevel below needs the new value.
    ++levelIndex;
    // Past the last level the preference is left alone. With 10 levels, finishing index 8 stores
    // 9, while finishing index 9 stores nothing, so the next session reads 9 and offers that level
    // again.
    if (!allLevelsDone()) {
        OfferLevel(true);
        PlayerPrefs::SetInt(PrefKey::levelIndex, levelIndex);
    }
    // Sound effects count as on when the setting has never been stored.
    if (PlayerPrefs::GetInt(PrefKey::SFX_On, 1) == 1 && missionCompleteSound) {
        if (AudioSource* source = audioSource.get()) source->PlayOneShot(missionCompleteSound);
    }
    SetSituation(GameSituation::Normal);
}

void LevelsManager::OnGotMissionVehicle(std::int32_t /*levelIndex*/) {
    // The record test keeps a vehicle event from acting after the last level.
    if (currentCarearLevel()) ActivateEndLevelPoint(levelIndex);
}

void LevelsManager::OnEnvironmentLoaded() {
    Invoke("Welcome", kWelcomeDelay, [] { OneButtonPopup(kWelcomeTitle, kWelcomeBody); });
}

}  // namespace rp
