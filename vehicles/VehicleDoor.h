#pragma once

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// A car door a driver opens on the way in and out.
class VehicleDoor : public Component {
public:
    VehicleDoor() { receivesFrameCalls_ = false; }

    bool someoneInside = false;
    bool doorOpen = false;
    Ref<SceneObject> playerStandTransform;
    Ref<SceneObject> playerSitTransform;
    Ref<Animator> animator;
    const int doorOpenHash = Animator::StringToHash("DoorOpen");

    void DoorOpen(bool value);
};

}  // namespace rp
