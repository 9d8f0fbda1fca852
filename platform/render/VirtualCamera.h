#pragma once

#include <cstdint>

#include "platform/render/CameraState.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace rp {

class Transform;

/// Placement of a virtual camera behind its follow target: the target's rotation carries a
/// shoulder offset and then the camera distance backwards. Scenery on the way from the target to
/// the shoulder, or from the shoulder to the camera, stops the camera short of it, so the camera
/// never ends inside a wall or behind one.
struct ThirdPersonFollow {
    bool enabled = false;
    Vector3 shoulderOffset{0.5f, 1.6f, 0.0f};  ///< metres, in the target's frame
    float cameraDistance = 4.0f;               ///< metres behind the shoulder
    float cameraRadius = 0.2f;                 ///< metres kept clear of walls
    /// Metres from the follow target. A wall behind can pull the camera in nearer than this, to
    /// where it would look out through the character's head; there the character is hidden.
    float nearLimit = 0.8f;
    LayerMask collisionMask = LayerMask::Everything();
};

/// A camera placement that the main camera's CameraBrain can take over. The live one is the
/// enabled one of highest priority, and among those the most recently enabled, so switching
/// cameras is simply enabling the one you want.
class VirtualCamera : public Component {
public:
    VirtualCamera() { receivesFrameCalls_ = false; }

    int priority = 10;
    float fieldOfView = 60.0f;  ///< vertical, degrees
    ThirdPersonFollow body;

    /// The character hidden while this camera is live and nearer its follow target than the
    /// body's near limit.
    Ref<SceneObject> hiddenWhenClose;

    Transform* follow() const;
    Transform* lookAt() const;
    void SetFollow(Transform* target);
    void SetLookAt(Transform* target);

    /// Where this camera would put the real camera now.
    CameraState State() const;
    /// Whether a real camera at `eye` is too near the follow target to draw the character.
    bool TooClose(const Vector3& eye) const;
    /// Grows each time this camera is enabled.
    std::uint64_t activationStamp() const { return activation_; }
    /// The live camera of the current engine, or nullptr.
    static VirtualCamera* live();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// As far from `from` toward `to` as the camera's sphere gets before scenery stops it.
    Vector3 ReachFrom(const Vector3& from, const Vector3& to, const Component* traveller) const;

    Ref<SceneObject> follow_;
    Ref<SceneObject> lookAt_;
    std::uint64_t activation_ = 0;
};

}  // namespace rp
