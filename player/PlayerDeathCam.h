#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class Transform;
class VirtualCamera;

/// A virtual camera that keeps the player in view, ready for the moment the player falls. Its
/// camera waits switched off and takes over on OnPlayerDeath: the game ends on a look down at
/// where the player lies.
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
    /// Switches the death camera on; it outranks the cameras of play, so it goes live.
    void OnPlayerDeath();
};

/// Builds "PlayerDeathCam" under `parent` (the scene root when null): a camera above and behind
/// the player looking down at him, switched off until he dies.
PlayerDeathCam& BuildPlayerDeathCam(Transform* parent = nullptr);

}  // namespace rp
