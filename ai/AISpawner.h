#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// A trigger volume that travels with the player: each spawn point (a child of a waypoint group)
/// entering it asks the population for a pooled human there. Scene data gives the volume's size;
/// the waypoint layer must meet AIDetection in the collision matrix.
class AISpawner : public Component {
public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rp
