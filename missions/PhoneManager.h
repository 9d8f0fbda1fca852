#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioClip;
class AudioSource;
class Button;
class HumanAI;
class MinimapItem;
class RouteFinder;
struct PhoneCallTimes;

/// Free play's phone: from time to time a call rings on the HUD; answering it sends the player to
/// a run point drawn from the city's, where up to four gangsters of the citizen pool wait. Killing
/// them all pays 200 to 300 cash through the reward popup, and the phone rings again later.
/// Declining, or letting it ring out, only puts the next call further off.
class PhoneManager : public Component {
public:
    /// The incoming-call panel; it holds the answer and decline buttons.
    Ref<SceneObject> phoneUI;
    /// The destination's mark on the minimap.
    Prefab minimapItemTemplate;
    /// The destination area, made afresh for each mission and destroyed when it is won.
    Prefab checkpointAreaTemplate;
    /// The objective tracker that points the player to the destination.
    Prefab trackerTemplate;
    /// Made at the first mission from their templates, then moved and reused.
    Ref<SceneObject> trackerTransfrom;
    Ref<MinimapItem> minimapItem;
    Ref<SceneObject> checkpointArea;
    /// Enemies of the current mission still to kill.
    std::int32_t totalCheckpointEnemies = 0;
    std::vector<Ref<HumanAI>> checkPointEnemies;
    float firstCallReceiveTime = 60.0f;           ///< seconds from the player's spawn to the first call
    float callAfterCheckpointIsComplete = 60.0f;  ///< seconds from a won mission to the next call
    float callAfterDeclining = 90.0f;             ///< seconds from a declined or missed call to the next
    float autoDeclineCallTimer = 15.0f;           ///< seconds a call rings before it counts as declined
    Ref<Button> attendCallButton;
    Ref<Button> declineCallButton;
    /// The source on this object, taken when created.
    Ref<AudioSource> aud;
    std::shared_ptr<const AudioClip> missionCompleteSFX;
    /// The current destination: one of the run points.
    Ref<SceneObject> pos;
    /// The current enemies have been sent after the player.
    bool activated = false;
    /// The minimap's route, drawn from the player to the destination while a mission runs; optional.
    Ref<RouteFinder> routes;

    /// Seconds from answering to the gangsters standing at the destination.
    static constexpr float kSpawnDelay = 3.0f;
    /// Most gangsters a mission asks the pool for.
    static constexpr std::int32_t kMaxEnemies = 4;
    /// The reward's bounds, both included.
    static constexpr std::int32_t kMinReward = 200;
    static constexpr std::int32_t kMaxReward = 300;

    /// Switches the phone missions on `holder` on (free play) or off (story play).
    static void EnableFor(SceneObject* holder, bool freePlay);

    /// Takes the four delays from the game's data.
    void SetCallTimes(const PhoneCallTimes& times);

    /// The answer button: the briefing, and the gangsters a few seconds later.
    void StartMission();
    /// The decline button and the ring-out: only a call still ringing is declined.
    void DeclineCall();
    void SpawnEnemies();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnPlayerSpawned(SceneObject* player);
    void ScheduleCall(float delay);
    void Ring();
    void PlaceEnemy(HumanAI& ai, std::int32_t i);
    void Detach(HumanAI& ai);
    void OnEnemyDamage(std::int32_t damage);
    void OnEnemyDeath(HumanAI* ai);
    /// Counts one enemy of the current mission down; the last one wins it.
    void CountEnemyDown();
    void CompleteMission();
    void GiveReward();
};

}  // namespace rp
