#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// Turns a pickup lying in the street slowly about the vertical, so it catches the eye.
class PickupSpin : public Component {
public:
    float degreesPerSecond = 60.0f;

    void Update() override;
};

}  // namespace rp
