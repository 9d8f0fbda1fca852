#pragma once

#include <cstdint>
#include <functional>

#include "core/EventList.h"
#include "core/HighlightModificationType.h"
#include "missions/InteractionType.h"
#include "ui/UIState.h"

namespace rp {

class CarearLevel;
class Health;
class MinimapItem;
class PickableItem;
class SceneObject;
class Weapon;

/// The gameplay events. Lists live for the whole run and are not cleared by scene loads;
/// components add themselves when enabled and remove the same (object, handler) pair when disabled.
class EventManager {
public:
    using SetAdLog = Listener<>;
    using PickItem = Listener<Weapon*>;
    using ItemDetected = Listener<PickableItem*, bool>;
    using DoorDetected = Listener<bool, const std::function<void()>&>;
    using OnAim = Listener<bool>;
    using Fire = Listener<bool>;
    using CrosshairActivation = Listener<bool>;
    using PlayerSpawned = Listener<SceneObject*>;
    using PlayerDeath = Listener<>;
    using TargetDetected = Listener<Health*>;
    using CheckpointComplete = Listener<>;
    using SetUIState = Listener<UIState, UISubState>;
    using RecieveCall = Listener<>;
    using Disarm = Listener<>;
    using GamePause = Listener<bool>;
    using PlayerInteracted = Listener<SceneObject*, InteractionType>;
    using InformAlertEnemies = Listener<>;
    using StartMission = Listener<>;
    using EnteredLevelStartZone = Listener<CarearLevel*>;
    using MissionComplete = Listener<>;
    using AddCash = Listener<std::int32_t>;
    using ModifyMinimapHighlightItem = Listener<MinimapItem*, HighlightModificationType>;
    using GotMissionVehicle = Listener<std::int32_t>;
    using PlayerLowHealth = Listener<>;
    using PlayerRevived = Listener<>;
    using ToggleSFX = Listener<bool>;
    using ChangeCamera = Listener<SceneObject*>;
    using EnvironmentLoaded = Listener<>;

    static EventList<>& OnSetAdLog() { return lists().OnSetAdLog; }
    static void AddOnSetAdLogEventListener(const SetAdLog& listener) { lists().OnSetAdLog.Add(listener); }
    static void RemoveOnSetAdLogEventListener(const SetAdLog& listener) { lists().OnSetAdLog.Remove(listener); }
    static void InvokeOnSetAdLogEvent() { lists().OnSetAdLog.Raise(); }

    static EventList<Weapon*>& OnPickItem() { return lists().OnPickItem; }
    static void AddOnPickItemEventListener(const PickItem& listener) { lists().OnPickItem.Add(listener); }
    static void RemoveOnPickItemEventListener(const PickItem& listener) { lists().OnPickItem.Remove(listener); }
    static void InvokeOnPickItemEvent(Weapon* item) { lists().OnPickItem.Raise(item); }

    static EventList<PickableItem*, bool>& OnItemDetected() { return lists().OnItemDetected; }
    static void AddOnItemDetectedEventListener(const ItemDetected& listener) { lists().OnItemDetected.Add(listener); }
    static void RemoveOnItemDetectedEventListener(const ItemDetected& listener) {
        lists().OnItemDetected.Remove(listener);
    }
    static void InvokeOnItemDetectedEvent(PickableItem* item, bool value) { lists().OnItemDetected.Raise(item, value); }

    static EventList<bool, const std::function<void()>&>& OnDoorDetected() { return lists().OnDoorDetected; }
    static void AddOnDoorDetectedEventListener(const DoorDetected& listener) { lists().OnDoorDetected.Add(listener); }
    static void RemoveOnDoorDetectedEventListener(const DoorDetected& listener) {
        lists().OnDoorDetected.Remove(listener);
    }
    static void InvokeOnDoorDetectedEvent(bool value, const std::function<void()>& _GetInAction) {
        lists().OnDoorDetected.Raise(value, _GetInAction);
    }

    static EventList<bool>& OnOnAim() { return lists().OnOnAim; }
    static void AddOnAimEventListener(const OnAim& listener) { lists().OnOnAim.Add(listener); }
    static void RemoveOnAimEventListener(const OnAim& listener) { lists().OnOnAim.Remove(listener); }
    static void InvokeOnAimEvent(bool value) { lists().OnOnAim.Raise(value); }

    static EventList<bool>& OnFire() { return lists().OnFire; }
    static void AddOnFireEventListener(const Fire& listener) { lists().OnFire.Add(listener); }
    static void RemoveOnFireEventListener(const Fire& listener) { lists().OnFire.Remove(listener); }
    static void InvokeOnFireEvent(bool hold) { lists().OnFire.Raise(hold); }

    static EventList<bool>& OnCrosshairActivation() { return lists().OnCrosshairActivation; }
    static void AddOnCrosshairActivationEventListener(const CrosshairActivation& listener) {
        lists().OnCrosshairActivation.Add(listener);
    }
    static void RemoveOnCrosshairActivationEventListener(const CrosshairActivation& listener) {
        lists().OnCrosshairActivation.Remove(listener);
    }
    static void InvokeOnCrosshairActivationEvent(bool active) { lists().OnCrosshairActivation.Raise(active); }

    static EventList<SceneObject*>& OnPlayerSpawned() { return lists().OnPlayerSpawned; }
    static void AddOnPlayerSpawnedEventListener(const PlayerSpawned& listener) {
        lists().OnPlayerSpawned.Add(listener);
    }
    static void RemoveOnPlayerSpawnedEventListener(const PlayerSpawned& listener) {
        lists().OnPlayerSpawned.Remove(listener);
    }
    static void InvokeOnPlayerSpawnedEvent(SceneObject* player) { lists().OnPlayerSpawned.Raise(player); }

    static EventList<>& OnPlayerDeath() { return lists().OnPlayerDeath; }
    static void AddOnPlayerDeathEventListener(const PlayerDeath& listener) { lists().OnPlayerDeath.Add(listener); }
    static void RemoveOnPlayerDeathEventListener(const PlayerDeath& listener) {
        lists().OnPlayerDeath.Remove(listener);
    }
    static void InvokeOnPlayerDeathEvent() { lists().OnPlayerDeath.Raise(); }

    static EventList<Health*>& OnTargetDetected() { return lists().OnTargetDetected; }
    static void AddOnTargetDetectedEventListener(const TargetDetected& listener) {
        lists().OnTargetDetected.Add(listener);
    }
    static void RemoveOnTargetDetectedEventListener(const TargetDetected& listener) {
        lists().OnTargetDetected.Remove(listener);
    }
    static void InvokeOnTargetDetectedEvent(Health* targetHealth) { lists().OnTargetDetected.Raise(targetHealth); }

    static EventList<>& OnCheckpointComplete() { return lists().OnCheckpointComplete; }
    static void AddOnCheckpointCompleteEventListener(const CheckpointComplete& listener) {
        lists().OnCheckpointComplete.Add(listener);
    }
    static void RemoveOnCheckpointCompleteEventListener(const CheckpointComplete& listener) {
        lists().OnCheckpointComplete.Remove(listener);
    }
    static void InvokeOnCheckpointCompleteEvent() { lists().OnCheckpointComplete.Raise(); }

    static EventList<UIState, UISubState>& OnSetUIState() { return lists().OnSetUIState; }
    static void AddOnSetUIStateEventListener(const SetUIState& listener) { lists().OnSetUIState.Add(listener); }
    static void RemoveOnSetUIStateEventListener(const SetUIState& listener) { lists().OnSetUIState.Remove(listener); }
    static void InvokeOnSetUIStateEvent(UIState mainState, UISubState subState) {
        lists().OnSetUIState.Raise(mainState, subState);
    }

    static EventList<>& OnRecieveCall() { return lists().OnRecieveCall; }
    static void AddOnRecieveCallEventListener(const RecieveCall& listener) { lists().OnRecieveCall.Add(listener); }
    static void RemoveOnRecieveCallEventListener(const RecieveCall& listener) {
        lists().OnRecieveCall.Remove(listener);
    }
    static void InvokeOnRecieveCallEvent() { lists().OnRecieveCall.Raise(); }

    static EventList<>& OnDisarm() { return lists().OnDisarm; }
    static void AddOnDisarmEventListener(const Disarm& listener) { lists().OnDisarm.Add(listener); }
    static void RemoveOnDisarmEventListener(const Disarm& listener) { lists().OnDisarm.Remove(listener); }
    static void InvokeOnDisarmEvent() { lists().OnDisarm.Raise(); }

    static EventList<bool>& OnGamePause() { return lists().OnGamePause; }
    static void AddOnGamePauseEventListener(const GamePause& listener) { lists().OnGamePause.Add(listener); }
    static void RemoveOnGamePauseEventListener(const GamePause& listener) { lists().OnGamePause.Remove(listener); }
    static void InvokeOnGamePauseEvent(bool value) { lists().OnGamePause.Raise(value); }

    static EventList<SceneObject*, InteractionType>& OnPlayerInteracted() { return lists().OnPlayerInteracted; }
    static void AddOnPlayerInteractedEventListener(const PlayerInteracted& listener) {
        lists().OnPlayerInteracted.Add(listener);
    }
    static void RemoveOnPlayerInteractedEventListener(const PlayerInteracted& listener) {
        lists().OnPlayerInteracted.Remove(listener);
    }
    static void InvokeOnPlayerInteractedEvent(SceneObject* InteractedObject, InteractionType interactionType) {
        lists().OnPlayerInteracted.Raise(InteractedObject, interactionType);
    }

    static EventList<>& OnInformAlertEnemies() { return lists().OnInformAlertEnemies; }
    static void AddOnInformAlertEnemiesEventListener(const InformAlertEnemies& listener) {
        lists().OnInformAlertEnemies.Add(listener);
    }
    static void RemoveOnInformAlertEnemiesEventListener(const InformAlertEnemies& listener) {
        lists().OnInformAlertEnemies.Remove(listener);
    }
    static void InvokeOnInformAlertEnemiesEvent() { lists().OnInformAlertEnemies.Raise(); }

    static EventList<>& OnStartMission() { return lists().OnStartMission; }
    static void AddOnStartMissionEventListener(const StartMission& listener) { lists().OnStartMission.Add(listener); }
    static void RemoveOnStartMissionEventListener(const StartMission& listener) {
        lists().OnStartMission.Remove(listener);
    }
    static void InvokeOnStartMissionEvent() { lists().OnStartMission.Raise(); }

    static EventList<CarearLevel*>& OnEnteredLevelStartZone() { return lists().OnEnteredLevelStartZone; }
    static void AddOnEnteredLevelStartZoneEventListener(const EnteredLevelStartZone& listener) {
        lists().OnEnteredLevelStartZone.Add(listener);
    }
    static void RemoveOnEnteredLevelStartZoneEventListener(const EnteredLevelStartZone& listener) {
        lists().OnEnteredLevelStartZone.Remove(listener);
    }
    static void InvokeOnEnteredLevelStartZoneEvent(CarearLevel* level) { lists().OnEnteredLevelStartZone.Raise(level); }

    static EventList<>& OnMissionComplete() { return lists().OnMissionComplete; }
    static void AddOnMissionCompleteEventListener(const MissionComplete& listener) {
        lists().OnMissionComplete.Add(listener);
    }
    static void RemoveOnMissionCompleteEventListener(const MissionComplete& listener) {
        lists().OnMissionComplete.Remove(listener);
    }
    static void InvokeOnMissionCompleteEvent() { lists().OnMissionComplete.Raise(); }

    static EventList<std::int32_t>& OnAddCash() { return lists().OnAddCash; }
    static void AddOnAddCashEventListener(const AddCash& listener) { lists().OnAddCash.Add(listener); }
    static void RemoveOnAddCashEventListener(const AddCash& listener) { lists().OnAddCash.Remove(listener); }
    static void InvokeOnAddCashEvent(std::int32_t cashAmount);

    static EventList<MinimapItem*, HighlightModificationType>& OnModifyMinimapHighlightItem() {
        return lists().OnModifyMinimapHighlightItem;
    }
    static void AddOnModifyMinimapHighlightItemEventListener(const ModifyMinimapHighlightItem& listener) {
        lists().OnModifyMinimapHighlightItem.Add(listener);
    }
    static void RemoveOnModifyMinimapHighlightItemEventListener(const ModifyMinimapHighlightItem& listener) {
        lists().OnModifyMinimapHighlightItem.Remove(listener);
    }
    static void InvokeOnModifyMinimapHighlightItemEvent(MinimapItem* item, HighlightModificationType modificationType) {
        lists().OnModifyMinimapHighlightItem.Raise(item, modificationType);
    }

    static EventList<std::int32_t>& OnGotMissionVehicle() { return lists().OnGotMissionVehicle; }
    static void AddOnGotMissionVehicleEventListener(const GotMissionVehicle& listener) {
        lists().OnGotMissionVehicle.Add(listener);
    }
    static void RemoveOnGotMissionVehicleEventListener(const GotMissionVehicle& listener) {
        lists().OnGotMissionVehicle.Remove(listener);
    }
    static void InvokeOnGotMissionVehicleEvent(std::int32_t levelIndex) {
        lists().OnGotMissionVehicle.Raise(levelIndex);
    }

    static EventList<>& OnPlayerLowHealth() { return lists().OnPlayerLowHealth; }
    static void AddOnPlayerLowHealthEventListener(const PlayerLowHealth& listener) {
        lists().OnPlayerLowHealth.Add(listener);
    }
    static void RemoveOnPlayerLowHealthEventListener(const PlayerLowHealth& listener) {
        lists().OnPlayerLowHealth.Remove(listener);
    }
    static void InvokeOnPlayerLowHealthEvent() { lists().OnPlayerLowHealth.Raise(); }

    static EventList<>& OnPlayerRevived() { return lists().OnPlayerRevived; }
    static void AddOnPlayerRevivedEventListener(const PlayerRevived& listener) {
        lists().OnPlayerRevived.Add(listener);
    }
    static void RemoveOnPlayerRevivedEventListener(const PlayerRevived& listener) {
        lists().OnPlayerRevived.Remove(listener);
    }
    static void InvokeOnPlayerRevivedEvent() { lists().OnPlayerRevived.Raise(); }

    static EventList<bool>& OnToggleSFX() { return lists().OnToggleSFX; }
    static void AddOnToggleSFXEventListener(const ToggleSFX& listener) { lists().OnToggleSFX.Add(listener); }
    static void RemoveOnToggleSFXEventListener(const ToggleSFX& listener) { lists().OnToggleSFX.Remove(listener); }
    static void InvokeOnToggleSFXEvent(bool value) { lists().OnToggleSFX.Raise(value); }

    static EventList<SceneObject*>& OnChangeCamera() { return lists().OnChangeCamera; }
    static void AddOnChangeCameraEventListener(const ChangeCamera& listener) { lists().OnChangeCamera.Add(listener); }
    static void RemoveOnChangeCameraEventListener(const ChangeCamera& listener) {
        lists().OnChangeCamera.Remove(listener);
    }
    static void InvokeOnChangeCameraEvent(SceneObject* cameraOBJ) { lists().OnChangeCamera.Raise(cameraOBJ); }

    static EventList<>& OnEnvironmentLoaded() { return lists().OnEnvironmentLoaded; }
    static void AddOnEnvironmentLoadedEventListener(const EnvironmentLoaded& listener) {
        lists().OnEnvironmentLoaded.Add(listener);
    }
    static void RemoveOnEnvironmentLoadedEventListener(const EnvironmentLoaded& listener) {
        lists().OnEnvironmentLoaded.Remove(listener);
    }
    static void InvokeOnEnvironmentLoadedEvent() { lists().OnEnvironmentLoaded.Raise(); }

    /// Empties every list; the test fixture starts each test from here.
    static void Reset() { lists() = Lists{}; }

private:
    struct Lists {
        EventList<> OnSetAdLog;
        EventList<Weapon*> OnPickItem;
        EventList<PickableItem*, bool> OnItemDetected;
        EventList<bool, const std::function<void()>&> OnDoorDetected;
        EventList<bool> OnOnAim;
        EventList<bool> OnFire;
        EventList<bool> OnCrosshairActivation;
        EventList<SceneObject*> OnPlayerSpawned;
        EventList<> OnPlayerDeath;
        EventList<Health*> OnTargetDetected;
        EventList<> OnCheckpointComplete;
        EventList<UIState, UISubState> OnSetUIState;
        EventList<> OnRecieveCall;
        EventList<> OnDisarm;
        EventList<bool> OnGamePause;
        EventList<SceneObject*, InteractionType> OnPlayerInteracted;
        EventList<> OnInformAlertEnemies;
        EventList<> OnStartMission;
        EventList<CarearLevel*> OnEnteredLevelStartZone;
        EventList<> OnMissionComplete;
        EventList<std::int32_t> OnAddCash;
        EventList<MinimapItem*, HighlightModificationType> OnModifyMinimapHighlightItem;
        EventList<std::int32_t> OnGotMissionVehicle;
        EventList<> OnPlayerLowHealth;
        EventList<> OnPlayerRevived;
        EventList<bool> OnToggleSFX;
        EventList<SceneObject*> OnChangeCamera;
        EventList<> OnEnvironmentLoaded;
    };
    static Lists& lists();
};

}  // namespace rp
