#pragma once

#include <cstdint>
#include <functional>

#include "core/EventList.h"
#include "core/HighlightModificationType.h"
#include "core/InteractionType.h"
#include "core/UIState.h"

namespace rp {

class CarearLevel;
class CharacterData;
class Health;
class MinimapItem;
class PickableItem;
class SceneObject;
class Weapon;

/// Every event of the game, declared once, in declaration order. Each row gives
///   - the list, which is also the name of its accessor;
///   - the stem of its operations: Add<stem>EventListener, Remove<stem>EventListener, Invoke<stem>Event;
///   - the listener type;
///   - the payload parameters, then their names again, which the raise passes on as they are.
/// GAME rows make EventManager, UI rows UIEventManager. A GAME_OWN_RAISE row's raise does more than
/// notify its listeners, so EventManager.cpp writes it out. The names are the ones callers use,
/// misspellings included; the aim event alone has a stem that differs from its list.
/// Adding an event is adding its row.
// clang-format off
#define RP_EVENT_TABLE(GAME, GAME_OWN_RAISE, UI)                                                                          \
    GAME(OnSetAdLog, OnSetAdLog, SetAdLog, (), ())                                                                        \
    GAME(OnPickItem, OnPickItem, PickItem, (Weapon* item), (item))                                                        \
    GAME(OnItemDetected, OnItemDetected, ItemDetected, (PickableItem* item, bool value), (item, value))                   \
    GAME(OnDoorDetected, OnDoorDetected, DoorDetected, (bool value, const std::function<void()>& _GetInAction),           \
         (value, _GetInAction))                                                                                           \
    GAME(OnOnAim, OnAim, OnAim, (bool value), (value))                                                                    \
    GAME(OnFire, OnFire, Fire, (bool hold), (hold))                                                                       \
    GAME(OnCrosshairActivation, OnCrosshairActivation, CrosshairActivation, (bool active), (active))                      \
    GAME(OnPlayerSpawned, OnPlayerSpawned, PlayerSpawned, (SceneObject* player), (player))                                \
    GAME(OnPlayerDeath, OnPlayerDeath, PlayerDeath, (), ())                                                               \
    GAME(OnTargetDetected, OnTargetDetected, TargetDetected, (Health* targetHealth), (targetHealth))                      \
    GAME(OnCheckpointComplete, OnCheckpointComplete, CheckpointComplete, (), ())                                          \
    GAME(OnSetUIState, OnSetUIState, SetUIState, (UIState mainState, UISubState subState), (mainState, subState))         \
    GAME(OnRecieveCall, OnRecieveCall, RecieveCall, (), ())                                                               \
    GAME(OnDisarm, OnDisarm, Disarm, (), ())                                                                              \
    GAME(OnGamePause, OnGamePause, GamePause, (bool value), (value))                                                      \
    GAME(OnPlayerInteracted, OnPlayerInteracted, PlayerInteracted,                                                        \
         (SceneObject* InteractedObject, InteractionType interactionType), (InteractedObject, interactionType))           \
    GAME(OnInformAlertEnemies, OnInformAlertEnemies, InformAlertEnemies, (), ())                                          \
    GAME(OnStartMission, OnStartMission, StartMission, (), ())                                                            \
    GAME(OnEnteredLevelStartZone, OnEnteredLevelStartZone, EnteredLevelStartZone, (CarearLevel* level), (level))          \
    GAME(OnMissionComplete, OnMissionComplete, MissionComplete, (), ())                                                   \
    GAME_OWN_RAISE(OnAddCash, OnAddCash, AddCash, (std::int32_t cashAmount), (cashAmount))                                \
    GAME(OnModifyMinimapHighlightItem, OnModifyMinimapHighlightItem, ModifyMinimapHighlightItem,                          \
         (MinimapItem* item, HighlightModificationType modificationType), (item, modificationType))                       \
    GAME(OnGotMissionVehicle, OnGotMissionVehicle, GotMissionVehicle, (std::int32_t levelIndex), (levelIndex))            \
    GAME(OnPlayerLowHealth, OnPlayerLowHealth, PlayerLowHealth, (), ())                                                   \
    GAME(OnPlayerRevived, OnPlayerRevived, PlayerRevived, (), ())                                                         \
    GAME(OnToggleSFX, OnToggleSFX, ToggleSFX, (bool value), (value))                                                      \
    GAME(OnChangeCamera, OnChangeCamera, ChangeCamera, (SceneObject* cameraOBJ), (cameraOBJ))                             \
    GAME(OnEnvironmentLoaded, OnEnvironmentLoaded, EnvironmentLoaded, (), ())                                             \
    UI(onCharacterSelected, OnCharacterSelected, OnCharacterSelected, (CharacterData* characterData), (characterData))    \
    UI(onWeaponSection, OnWeaponSection, WeaponSection, (std::int32_t _sectionID), (_sectionID))                          \
    UI(onUpdateCash, OnUpdateCash, UpdateCash, (std::int32_t cashAmount), (cashAmount))                                   \
    UI(OnUpdatePlayerHealthUI, OnUpdatePlayerHealthUI, UpdatePlayerHealthUI, (), ())
// clang-format on

/// The listener and list types of a payload signature such as void(Weapon* item).
template <class Signature>
struct EventSignature;
template <class... Args>
struct EventSignature<void(Args...)> {
    using ListenerType = Listener<Args...>;
    using List = EventList<Args...>;
};

}  // namespace rp

// What a row becomes inside its hub, which provides `static Lists& lists()`: the listener type,
// the list accessor and the operations.
#define RP_EVENT_ACCESS(list, stem, type, params)                                              \
    using type = ::rp::EventSignature<void params>::ListenerType;                              \
    static ::rp::EventSignature<void params>::List& list() { return lists().list; }            \
    static void Add##stem##EventListener(const type& listener) { lists().list.Add(listener); } \
    static void Remove##stem##EventListener(const type& listener) { lists().list.Remove(listener); }

#define RP_EVENT_OPERATIONS(list, stem, type, params, args) \
    RP_EVENT_ACCESS(list, stem, type, params)               \
    static void Invoke##stem##Event params { lists().list.Raise args; }

// The raise is only declared; the hub's source file defines it.
#define RP_EVENT_OPERATIONS_OWN_RAISE(list, stem, type, params, args) \
    RP_EVENT_ACCESS(list, stem, type, params)                         \
    static void Invoke##stem##Event params;

// The row's list inside the hub's Lists record.
#define RP_EVENT_LIST(list, stem, type, params, args) ::rp::EventSignature<void params>::List list;

// A row of the other hub.
#define RP_EVENT_ELSEWHERE(list, stem, type, params, args)
