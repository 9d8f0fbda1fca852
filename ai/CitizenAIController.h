#pragma once

#include <cstdint>
#include <vector>

#include "ai/AIPopulation.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace rp {

struct CheckPointData;
class HumanAI;
class Routine;
class Transform;

/// The fixed pool of pooled humans around the player: created once, two seconds after the
/// player spawns, and switched on at spawn points as the player moves. The same pool supplies
/// the enemy groups of checkpoints, free-mode missions and story waves.
class CitizenAIController : public AIPopulation {
public:
    static StaticRef<CitizenAIController> Instance;

    /// Size of the pool.
    std::int32_t humanPopulation = 10;
    /// Most humans active at once for spawn-trigger activations (groups may exceed it).
    std::int32_t maxActivatedAICount = 10;
    /// Character templates, one drawn uniformly for each pooled human.
    std::vector<Prefab> humanAI;
    /// The pool, in creation order.
    std::vector<Ref<HumanAI>> humanAIList;
    /// The current enemy group has raised its alert already.
    bool enemyAlert = false;
    /// The enemies of the current checkpoint or story wave.
    std::vector<Ref<HumanAI>> checkpointEnemies;

    /// Seconds after the player's spawn before the pool is made.
    static constexpr float kCreateDelay = 2.0f;
    /// Real milliseconds between two pooled humans, so the pool never costs one long frame.
    static constexpr int kCreateSpacingMs = 100;

    bool canActivateNewAI() const override;
    HumanAI* ActivateNewAI(Transform& spawnPoint, bool activation) override;
    /// Starts a checkpoint's enemy group at `checkpoint`; the last death raises OnCheckpointComplete.
    void SpawnCheckpointEnemies(const CheckPointData& checkPointData, Transform& checkpoint);
    /// Adds a story wave of up to `count` alerted enemies at `position`; its deaths raise nothing.
    void SpawnEnemiesStoryMode(std::int32_t count, Transform& position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class GroupKind { Checkpoint, Story };

    void OnPlayerSpawned(SceneObject* player);
    Routine CreatePool();
    void CreateOne();
    void SpawnGroup(std::int32_t count, Transform& at, GroupKind kind);
    void PlaceGroupMember(HumanAI& ai, std::int32_t i);
    void Detach(HumanAI& ai);
    void OnGroupDamage(std::int32_t damage);
    void OnCheckpointEnemyDeath(HumanAI* ai);
    void OnStoryEnemyDeath(HumanAI* ai);

    bool poolScheduled_ = false;
};

}  // namespace rp
