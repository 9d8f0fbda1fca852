/*
 * Points the on-foot follow and aim cameras at the player and registers both with the game
 * controller. The builder assembles the two camera objects and activates the follow one last,
 * which starts registration and targeting. If no player exists yet, targeting waits for the spawn
 * event.
 */
#include "packages/vehicles/PlayerCamera.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "player/ThirdPersonController.h"

namespace rp {

namespace {

// Falls back to the player's own transform when there is no controller or its camera target is
// unset.
Transform* CameraTargetOf(SceneObject& player) {
    if (auto* controller = player.GetComponent<ThirdPersonController>()) {
        if (controller->VeyraCameraTarget) return &controller->VeyraCameraTarget->transform();
    }
    return &player.transform();
}

}  // namespace

// followCamera must be on the same object as this component; aimCamera is a separate object,
// assigned before activation so that it is registered here too.
void PlayerCamera::Awake() {
    followCamera = GetComponent<VirtualCamera>();
    GameController::AddPlayerCamera(&gameObject());
    if (aimCamera) GameController::AddPlayerAimCamera(aimCamera.get());
}

// An existing player is targeted directly, because its spawn event may already have passed.
void PlayerCamera::OnEnable() {
    if (SceneObject* player = GameController::GetPlayer()) {
        OnPlayerSpawned(player);
    } else {
        EventManager::AddOnPlayerSpawnedEventListener({this, &PlayerCamera::OnPlayerSpawned});
    }
}

// Removes the listener by the same object and method pair that OnEnable adds.
void PlayerCamera::OnDisable() {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &PlayerCamera::OnPlayerSpawned});
}

void PlayerCamera::OnPlayerSpawned(SceneObject* player) {
    if (!player) return;
    Transform* target = CameraTargetOf(*player);
    if (followCamera) {
        followCamera->SetFollow(target);
        followCamera->hiddenWhenClose = player;
    }
    if (aimCamera) {
        // The aim camera gets the same target even while its object is inactive, so it is ready
        // when switched on.
        if (auto* aim = aimCamera->GetComponent<VirtualCamera>()) {
            aim->SetFollow(target);
            aim->hiddenWhenClose = player;
        }
    }
}

// Returns the component on the follow camera's object; the aim object stays inactive until
// something else activates it.
PlayerCamera& BuildPlayerCameraRig(Transform* parent) {
    SceneObject& aimObject = SceneObject::Create("PlayerAimCamera", parent);
    aimObject.SetActive(false);
    VirtualCamera& aim = aimObject.AddComponent<VirtualCamera>();
    aim.priority = 11;
    aim.fieldOfView = 40.0f;
    aim.body.enabled = true;
    aim.body.shoulderOffset = {0.75f, 0.2f, 0.0f};
    aim.body.cameraDistance = 2.4f;

    // Built inactive so the rig is complete before it registers itself on first activation.
    SceneObject& followObject = SceneObject::Create("PlayerFollowCamera", parent);
    followObject.SetActive(false);
    VirtualCamera& follow = followObject.AddComponent<VirtualCamera>();
    follow.priority = 10;
    follow.fieldOfView = 60.0f;
    follow.body.enabled = true;
    follow.body.shoulderOffset = {0.35f, 0.25f, 0.0f};
    follow.body.cameraDistance = 4.0f;
    PlayerCamera& rig = followObject.AddComponent<PlayerCamera>();
    // Has to precede SetActive(true), or Awake would find no aim camera to register.
    rig.aimCamera = &aimObject;
    followObject.SetActive(true);
    return rig;
}

}  // namespace rp
