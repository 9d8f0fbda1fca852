#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// Beside the spawn triggers that ride with the player: a spawn point only asks for a human as
/// it enters a trigger, so a player who stands still, or one who arrived before the pool was
/// made, would keep an empty street. Every `period` seconds while the population has room, the
/// triggers below this object are switched off and on, and the points inside them enter anew.
class SpawnPointSweep : public Component {
public:
    /// Seconds between two sweeps.
    float period = 3.0f;

    SpawnPointSweep() { receivesFrameCalls_ = false; }
    void OnEnable() override;
    void OnDisable() override;
    void Sweep();
};

}  // namespace rp
