#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// Brings the level's car in a few seconds after the level starts.
class car_on : public Component {
public:
    car_on() { receivesFrameCalls_ = false; }
    Ref<SceneObject> car_;
    static constexpr float kDelay = 5.0f;
    void Start() override;
};

}  // namespace rp
