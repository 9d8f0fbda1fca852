#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// Anything a level can switch on as its mission object: a hostage, an item, a vehicle.
class Activatable : public Component {
public:
    /// This object reaching an end point completes the mission.
    bool MissionObject = false;

    virtual void Activation(bool value) = 0;
};

}  // namespace rp
