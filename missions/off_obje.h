#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// Takes off_obj out of the level when the player, on foot or by car, comes through.
class off_obje : public Component {
public:
    off_obje() { receivesFrameCalls_ = false; }
    Ref<SceneObject> off_obj;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rp
