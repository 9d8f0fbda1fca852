#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// Reveals odr_postion the moment the player on foot walks in.
class oder : public Component {
public:
    oder() { receivesFrameCalls_ = false; }
    Ref<SceneObject> odr_postion;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rp
