#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// Keeps its object where the registry's player stands, so what measures from its own position
/// (the traffic placer) measures from the player wherever he goes.
class StayWithPlayer : public Component {
public:
    void LateUpdate() override;
};

}  // namespace rp
