#include "ai/CitizenAIController.h"

#include <fmt/format.h>

#include "ai/AIShootingSystem.h"
#include "ai/AITrace.h"
#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/SingleInstance.h"
#include "missions/CheckPointData.h"
#include "platform/app/Debug.h"
#include "platform/app/Trace.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Random.h"
#include "platform/time/Routine.h"
#include "player/Health.h"
#include "weapons/Weapon.h"

namespace rp {

StaticRef<CitizenAIController> CitizenAIController::Instance;

void CitizenAIController::Awake() {
    if (!ClaimInstance(Instance, *this)) return;
    AIPopulation::Instance = this;
    ActivatedAICount() = 0;
}

void CitizenAIController::OnEnable() {
    if (SceneObject* player = GameController::GetPlayer()) {
        OnPlayerSpawned(player);
        return;
    }
    EventManager::AddOnPlayerSpawnedEventListener({this, &CitizenAIController::OnPlayerSpawned});
}

void CitizenAIController::OnDisable() {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &CitizenAIController::OnPlayerSpawned});
}

void CitizenAIController::OnDestroy() {
    ReleaseInstance(Instance, *this);
    if (AIPopulation::Instance.get() == this) AIPopulation::Instance.reset();
}

// A respawned player must not build a second pool: the pool never grows after creation.
void CitizenAIController::OnPlayerSpawned(SceneObject* /*player*/) {
    if (poolScheduled_) return;
    poolScheduled_ = true;
    Invoke("CreatePool", kCreateDelay, [this] { StartRoutine(CreatePool()); });
}

Routine CitizenAIController::CreatePool() {
    humanAIList.clear();
    if (humanAI.empty()) co_return;
    for (std::int32_t i = 0; i < humanPopulation; ++i) {
        CreateOne();
        co_await RealDelay(kCreateSpacingMs);
    }
    Trace::Event("citizens_pooled", {{"count", static_cast<std::int64_t>(humanAIList.size())}});
}

void CitizenAIController::CreateOne() {
    const Prefab& look = humanAI[static_cast<std::size_t>(Random::Range(0, static_cast<int>(humanAI.size())))];
    SceneObject& copy = Instantiate(look, transform().position(), Quaternion::identity(), &transform());
    copy.SetActive(false);
    HumanAI* ai = copy.GetComponent<HumanAI>();
    if (!ai) return;
    // Named by place in the pool, so a trace tells one pooled human from another.
    copy.SetName(fmt::format("Citizen {}", humanAIList.size() + 1));
    ai->SetState(AIState::Idle);
    humanAIList.emplace_back(ai);
    ai->attacking = false;
    // One pooled human in ten carries a gun. The draw decides, not the template: a template's
    // gun stays out of sight in an unarmed hand, and a human drawn armed with no gun to carry
    // would stand and aim from ten metres with nothing, so he fights with his fists instead.
    Weapon* gun = ai->shootingSystem ? ai->shootingSystem->currentGun.get() : nullptr;
    ai->hasGun = Random::Range(0, 10) == 0 && gun;
    if (gun && !ai->hasGun) gun->gameObject().SetActive(false);
    ai->reachingDistance = ai->hasGun ? 10.0f : 1.5f;
}

bool CitizenAIController::canActivateNewAI() const { return ActivatedAICount() < maxActivatedAICount; }

HumanAI* CitizenAIController::ActivateNewAI(Transform& spawnPoint, bool activation) {
    for (const Ref<HumanAI>& entry : humanAIList) {
        HumanAI* ai = entry.get();
        if (!ai || ai->gameObject().activeInHierarchy()) continue;
        ai->SetEnabled(true);
        ai->Revive(spawnPoint);
        if (activation) ai->gameObject().SetActive(true);
        ai->SetState(AIState::Patroll);
        ai->canBeDisabled = true;
        ai->PickChildWaypoints();
        return ai;
    }
    return nullptr;
}

void CitizenAIController::SpawnCheckpointEnemies(const CheckPointData& checkPointData, Transform& checkpoint) {
    // A group left standing by an abandoned checkpoint must not report into the new one.
    for (const Ref<HumanAI>& entry : checkpointEnemies)
        if (HumanAI* ai = entry.get()) Detach(*ai);
    enemyAlert = false;
    checkpointEnemies.clear();
    SpawnGroup(checkPointData.TotalCheckpointEnemies, checkpoint, GroupKind::Checkpoint);
}

void CitizenAIController::SpawnEnemiesStoryMode(std::int32_t count, Transform& position) {
    SpawnGroup(count, position, GroupKind::Story);
}

void CitizenAIController::SpawnGroup(std::int32_t count, Transform& at, GroupKind kind) {
    std::int32_t obtained = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        HumanAI* ai = ActivateNewAI(at, true);
        if (!ai) continue;
        ++obtained;
        ai->waypointsParent = nullptr;
        ai->canBeDisabled = false;
        ai->autoPickChildWaypoints = false;
        checkpointEnemies.emplace_back(ai);
        if (ai->health) ai->health->stats.onDamage.Add({this, &CitizenAIController::OnGroupDamage});
        if (kind == GroupKind::Checkpoint)
            ai->OnDeathEvent.Add({this, &CitizenAIController::OnCheckpointEnemyDeath});
        else
            ai->OnDeathEvent.Add({this, &CitizenAIController::OnStoryEnemyDeath});
        if (ai->agent) ai->agent->SetEnabled(true);
        PlaceGroupMember(*ai, i);
        if (SceneObject* marker = ai->targetIdication.get()) marker->SetActive(true);
        ai->SetState(AIState::Alert);
    }
    Trace::Event("enemy_group", {{"kind", kind == GroupKind::Checkpoint ? "checkpoint" : "story"},
                                 {"asked", static_cast<std::int64_t>(count)},
                                 {"spawned", static_cast<std::int64_t>(obtained)}});
}

// Each member stands at its own offset from the spawn point, so a group never spawns inside
// itself.
void CitizenAIController::PlaceGroupMember(HumanAI& ai, std::int32_t i) {
    ai.SetState(AIState::Idle);
    ai.SetAgentSpeed(0.0f);
    Transform& t = ai.transform();
    const Vector3 offset = t.TransformDirection({static_cast<float>(i + 1), 0.0f, static_cast<float>(i - 1)});
    if (NavMeshAgent* agent = ai.agent.get(); agent && agent->enabled())
        agent->Warp(t.position() + offset);
    else
        t.SetPosition(t.position() + offset);
    ai.waypointsParent = nullptr;
    ai.gameObject().SetName("New activated AI");
}

// Only this controller's own handlers come off: the human's own death handling stays, so a
// pooled body still goes back to the pool and can be revived.
void CitizenAIController::Detach(HumanAI& ai) {
    if (ai.health) ai.health->stats.onDamage.Remove({this, &CitizenAIController::OnGroupDamage});
    ai.OnDeathEvent.Remove({this, &CitizenAIController::OnCheckpointEnemyDeath});
    ai.OnDeathEvent.Remove({this, &CitizenAIController::OnStoryEnemyDeath});
}

void CitizenAIController::OnGroupDamage(std::int32_t /*damage*/) {
    if (enemyAlert) return;
    enemyAlert = true;
    Trace::Event("enemy_group_alert", {{"enemies", static_cast<std::int64_t>(checkpointEnemies.size())}});
    EventManager::InvokeOnInformAlertEnemiesEvent();
}

void CitizenAIController::OnCheckpointEnemyDeath(HumanAI* ai) {
    Debug::Log("Checkpoint enemies: {}", checkpointEnemies.size());
    std::erase_if(checkpointEnemies, [ai](const Ref<HumanAI>& e) { return !e || e.get() == ai; });
    if (SceneObject* marker = ai->targetIdication.get()) marker->SetActive(false);
    Detach(*ai);
    if (!checkpointEnemies.empty()) return;
    checkpointEnemies.clear();
    Trace::Event("checkpoint_cleared", {});
    EventManager::InvokeOnCheckpointCompleteEvent();
}

void CitizenAIController::OnStoryEnemyDeath(HumanAI* ai) {
    if (SceneObject* marker = ai->targetIdication.get()) marker->SetActive(false);
    Detach(*ai);
}

}  // namespace rp
