#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class VirtualCamera;

/// A virtual camera that keeps the player in view, ready for the moment the player falls.
/// Which camera is live at death is the scene's choice; this only keeps it aimed.
class PlayerDeathCam : public Component {
public:
    PlayerDeathCam() { receivesFrameCalls_ = false; }

    /// The virtual camera on this object.
    Ref<VirtualCamera> deathCam;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Follows and looks at the player.
    void OnPlayerSpawned(SceneObject* player);
    /// Heard so the camera can react to the death; the scene's camera switch does the rest.
    void OnPlayerDeath() {}
};

}  // namespace rp
