#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class Transform;
class VirtualCamera;

/// The on-foot camera rig: a follow camera behind the player (on this object) and an
/// over-the-shoulder aiming camera (another object, switched on while aiming). Both orbit the
/// player's camera target, which the locomotion controller turns from the player's swipes.
/// Registers itself and the aiming camera so the car and the gameplay flow can switch to them.
class PlayerCamera : public Component {
public:
    PlayerCamera() { receivesFrameCalls_ = false; }

    /// The follow camera on this object.
    Ref<VirtualCamera> followCamera;
    /// The aiming camera's object; set it before this object is first activated.
    Ref<SceneObject> aimCamera;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Points both cameras at the player's camera target.
    void OnPlayerSpawned(SceneObject* player);
};

/// Builds the rig under `parent` (the scene root when null): "PlayerFollowCamera", active, and
/// "PlayerAimCamera", inactive until the player aims. Returns the rig's PlayerCamera.
PlayerCamera& BuildPlayerCameraRig(Transform* parent = nullptr);

}  // namespace rp
