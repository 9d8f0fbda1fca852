#include "missions/PhoneManager.h"

#include <fmt/format.h>

#include "ai/CitizenAIController.h"
#include "ai/HumanAI.h"
#include "ai/RandomRunPoints.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "core/SFXManager.h"
#include "core/SoundSetting.h"
#include "missions/PhoneCallTimes.h"
#include "packages/minimap/MinimapItem.h"
#include "packages/minimap/RouteFinder.h"
#include "platform/app/Debug.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Random.h"
#include "platform/ui/Button.h"
#include "player/Health.h"
#include "ui/GenericPopup.h"
#include "ui/Interstitial.h"

namespace rp {

namespace {
constexpr int kStoryMode = 1;
constexpr const char* kRing = "Ring";
constexpr const char* kRingOut = "AutoDecline";
constexpr const char* kSpawn = "SpawnEnemies";
}  // namespace

void PhoneManager::EnableFor(SceneObject* holder, bool freePlay) {
    if (!holder) return;
    if (PhoneManager* phone = holder->GetComponent<PhoneManager>()) phone->SetEnabled(freePlay);
}

void PhoneManager::SetCallTimes(const PhoneCallTimes& times) {
    firstCallReceiveTime = times.firstCallReceiveTime;
    callAfterCheckpointIsComplete = times.callAfterCheckpointIsComplete;
    callAfterDeclining = times.callAfterDeclining;
    autoDeclineCallTimer = times.autoDeclineCallTimer;
}

void PhoneManager::Awake() { aud = GetComponent<AudioSource>(); }

void PhoneManager::Start() {
    // The route belongs to the minimap, which the scene may build after the phone.
    if (!routes) routes = FindObjectOfType<RouteFinder>(true);
    // The buttons live on the HUD, which may outlast this component by a frame.
    Ref<PhoneManager> self(this);
    if (Button* answer = attendCallButton.get())
        answer->onClick.AddListener([self] {
            if (PhoneManager* p = self.get()) p->StartMission();
        });
    if (Button* decline = declineCallButton.get())
        decline->onClick.AddListener([self] {
            if (PhoneManager* p = self.get()) p->DeclineCall();
        });
}

void PhoneManager::OnEnable() {
    if (GameController::GetPlayer()) {
        ScheduleCall(firstCallReceiveTime);
        return;
    }
    EventManager::AddOnPlayerSpawnedEventListener({this, &PhoneManager::OnPlayerSpawned});
}

void PhoneManager::OnDisable() {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &PhoneManager::OnPlayerSpawned});
}

// Only the first spawn starts the calls: a second one mid-mission would ring over it, and two
// missions at once share one tracker and one count.
void PhoneManager::OnPlayerSpawned(SceneObject* /*player*/) {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &PhoneManager::OnPlayerSpawned});
    ScheduleCall(firstCallReceiveTime);
}

void PhoneManager::ScheduleCall(float delay) {
    Invoke(kRing, delay, [this] { Ring(); });
}

void PhoneManager::Ring() {
    SceneObject* panel = phoneUI.get();
    if (!panel) {
        // Without a panel nobody can answer; the phone tries again later rather than falling
        // silent for the rest of the session.
        Debug::LogWarning("Phone: no call panel to ring on; calling again in {} s", callAfterDeclining);
        Trace::Event("call_missed", {{"reason", "no call panel"}, {"next_call", callAfterDeclining}});
        ScheduleCall(callAfterDeclining);
        return;
    }
    panel->SetActive(true);
    Trace::Event("call_rung", {{"ring_seconds", autoDeclineCallTimer}});
    Invoke(kRingOut, autoDeclineCallTimer, [this] {
        SceneObject* ringing = phoneUI.get();
        if (!ringing || !ringing->activeSelf()) return;
        ringing->SetActive(false);
        Trace::Event("call_declined", {{"reason", "rang_out"}, {"next_call", callAfterDeclining}});
        ScheduleCall(callAfterDeclining);
    });
}

void PhoneManager::DeclineCall() {
    SceneObject* panel = phoneUI.get();
    if (!panel || !panel->activeSelf()) return;
    panel->SetActive(false);
    CancelInvoke(kRingOut);
    Trace::Event("call_declined", {{"reason", "button"}, {"next_call", callAfterDeclining}});
    ScheduleCall(callAfterDeclining);
}

void PhoneManager::StartMission() {
    SceneObject* panel = phoneUI.get();
    if (!panel || !panel->activeSelf()) return;
    // The ring-out would find the panel hidden anyway; cancelled, it cannot hang up a later call.
    CancelInvoke(kRingOut);
    Trace::Event("call_accepted", {});
    if (GenericPopup* popup = GenericPopup::Instance.get()) {
        popup->ShowOneButtonPopup("Mission Started",
                                  "Go to destination marked on map and kill the gangster to get reward", "", nullptr);
    }
    panel->SetActive(false);
    Invoke(kSpawn, kSpawnDelay, [this] { SpawnEnemies(); });
}

void PhoneManager::SpawnEnemies() {
    for (const Ref<HumanAI>& entry : checkPointEnemies)
        if (HumanAI* ai = entry.get()) Detach(*ai);
    checkPointEnemies.clear();
    activated = false;

    SceneObject* spot = RandomRunPoints::GetRandomRunPoint();
    pos = spot;
    if (!spot) {
        Debug::LogWarning("Phone: the city has no run points to send the player to");
        Trace::Event("phone_mission_started", {{"destination", nullptr}, {"at", nullptr}, {"enemies", 0}});
        CompleteMission();
        return;
    }
    Transform& at = spot->transform();
    if (checkpointAreaTemplate) checkpointArea = &Instantiate(checkpointAreaTemplate, at.position(), at.rotation());

    if (!trackerTransfrom && trackerTemplate) trackerTransfrom = &Instantiate(trackerTemplate, at.position());
    if (!minimapItem && minimapItemTemplate)
        minimapItem = Instantiate(minimapItemTemplate, at.position()).GetComponent<MinimapItem>();
    if (SceneObject* tracker = trackerTransfrom.get()) {
        tracker->transform().SetPosition(at.position());
        tracker->SetActive(true);
    }
    if (MinimapItem* item = minimapItem.get()) {
        item->transform().SetPosition(at.position());
        item->gameObject().SetActive(true);
        EventManager::InvokeOnModifyMinimapHighlightItemEvent(item, HighlightModificationType::Add);
    }
    if (RouteFinder* route = routes.get()) {
        if (SceneObject* player = GameController::GetPlayer()) route->SetStartPoint(&player->transform());
        route->SetDestination(&at);
        route->StartRoute();
    }

    if (CitizenAIController* pool = CitizenAIController::Instance.get()) {
        for (std::int32_t i = 0; i < kMaxEnemies; ++i) {
            HumanAI* ai = pool->ActivateNewAI(at, false);
            if (!ai) continue;
            checkPointEnemies.emplace_back(ai);
            if (ai->health) ai->health->stats.onDamage.Add({this, &PhoneManager::OnEnemyDamage});
            ai->OnDeathEvent.Add({this, &PhoneManager::OnEnemyDeath});
            if (ai->agent) ai->agent->SetEnabled(true);
            PlaceEnemy(*ai, i);
            ai->SetState(AIState::Alert);
        }
    }
    totalCheckpointEnemies = static_cast<std::int32_t>(checkPointEnemies.size());
    Trace::Event("phone_mission_started",
                 {{"destination", spot->name()}, {"at", at.position()}, {"enemies", totalCheckpointEnemies}});
    if (totalCheckpointEnemies == 0) {
        // Nobody came (the pool was all out on the streets): nothing is left to win, so the
        // mission ends now instead of waiting for deaths that never come and leaving the phone
        // silent for good.
        CompleteMission();
        return;
    }
    if (SFXManager* sfx = SFXManager::Instance.get()) sfx->SetSituation(GameSituation::Intense);
}

// Each gangster stands at his own offset from the spot, so the group never spawns inside itself.
void PhoneManager::PlaceEnemy(HumanAI& ai, std::int32_t i) {
    ai.waypointsParent = nullptr;
    ai.canBeDisabled = false;
    ai.autoPickChildWaypoints = false;
    ai.SetState(AIState::Idle);
    Transform& t = ai.transform();
    t.SetPosition(t.position() + t.TransformDirection({static_cast<float>(i + 1), 0.0f, static_cast<float>(i - 1)}));
    ai.gameObject().SetName("New activated AI");
    if (SceneObject* marker = ai.targetIdication.get()) marker->SetActive(true);
    ai.gameObject().SetActive(true);
}

// Only the mission's own handlers come off: the pooled human keeps its own death handling and
// may be handed out again by the pool, whose next life must not count here.
void PhoneManager::Detach(HumanAI& ai) {
    if (ai.health) ai.health->stats.onDamage.Remove({this, &PhoneManager::OnEnemyDamage});
    ai.OnDeathEvent.Remove({this, &PhoneManager::OnEnemyDeath});
}

void PhoneManager::OnEnemyDamage(std::int32_t /*damage*/) {
    if (activated) return;
    activated = true;
    for (const Ref<HumanAI>& entry : checkPointEnemies)
        if (HumanAI* ai = entry.get()) ai->SetState(AIState::Chase);
}

void PhoneManager::OnEnemyDeath(HumanAI* ai) {
    if (ai) {
        Detach(*ai);
        if (SceneObject* marker = ai->targetIdication.get()) marker->SetActive(false);
    }
    CountEnemyDown();
}

void PhoneManager::CountEnemyDown() {
    if (totalCheckpointEnemies > 1) {
        --totalCheckpointEnemies;
    } else if (totalCheckpointEnemies == 1) {
        CompleteMission();
    }
}

void PhoneManager::CompleteMission() {
    totalCheckpointEnemies = 0;
    EventManager::InvokeOnCheckpointCompleteEvent();
    if (MinimapItem* item = minimapItem.get()) {
        EventManager::InvokeOnModifyMinimapHighlightItemEvent(item, HighlightModificationType::Remove);
        item->gameObject().SetActive(false);
    }
    if (SceneObject* tracker = trackerTransfrom.get()) tracker->SetActive(false);
    if (RouteFinder* route = routes.get()) route->StopRoute();
    Debug::Log("Phone mission won against {} enemies", checkPointEnemies.size());
    Trace::Event("phone_mission_complete", {{"enemies", static_cast<std::int32_t>(checkPointEnemies.size())},
                                            {"next_call", callAfterCheckpointIsComplete}});
    ScheduleCall(callAfterCheckpointIsComplete);
    GiveReward();
    for (const Ref<HumanAI>& entry : checkPointEnemies) {
        HumanAI* ai = entry.get();
        if (!ai) continue;
        Detach(*ai);
        if (SceneObject* marker = ai->targetIdication.get()) marker->SetActive(false);
    }
    activated = false;
    if (SceneObject* area = checkpointArea.get()) Destroy(*area);
}

void PhoneManager::GiveReward() {
    const std::int32_t amount = Random::Range(kMinReward, kMaxReward + 1);
    if (SFXManager* sfx = SFXManager::Instance.get()) sfx->SetSituation(GameSituation::Normal);
    // Free play is any stored mode but story, as the gameplay flow reads it: a mode it does not
    // know still plays free, and a mission won there still pays.
    if (PlayerPrefs::GetInt(PrefKey::GameMode, 0) != kStoryMode) {
        if (AudioSource* source = aud.get(); source && missionCompleteSFX && SoundEffectsOn(1))
            source->PlayOneShot(missionCompleteSFX);
        auto pay = [amount] {
            Trace::Event("reward_paid", {{"source", "phone"}, {"amount", amount}});
            EventManager::InvokeOnAddCashEvent(amount);
        };
        if (GenericPopup* popup = GenericPopup::Instance.get()) {
            popup->ShowOneButtonPopup("Good work!", fmt::format("You got {0} Cash", amount), "Claim", pay);
        } else {
            // With no box to claim it from, the reward would be lost: it is paid at once.
            pay();
        }
    }
    Interstitial::Request("phone_mission");
}

}  // namespace rp
