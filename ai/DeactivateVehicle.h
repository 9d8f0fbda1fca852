#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// On each pooled traffic car: counts the car in the pool's active cars while it is out, and
/// returns it to the pool once it is farther than `clearDistance` from the player.
class DeactivateVehicle : public Component {
public:
    std::int32_t clearDistance = 250;
    Ref<SceneObject> player;

    static constexpr float kCheckPeriod = 3.0f;

    DeactivateVehicle() { receivesFrameCalls_ = false; }
    void OnEnable() override;
    void OnDisable() override;
    /// The range check, as the repeating timer runs it.
    void Check();

private:
    void OnPlayerSpawned(SceneObject* spawned);
};

}  // namespace rp
