#pragma once

#include <memory>

#include "packages/vehicles/TrafficMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Material;
class WaysControl;

/// A signal head at a stop line: shows its junction's cycle for the streets of `phase` by
/// lighting one of its three lamps. The lamps are its own materials, not shared with any other
/// signal.
class TrafficLight : public Component {
public:
    Ref<WaysControl> junction;
    int phase = 0;
    std::shared_ptr<Material> redLamp;
    std::shared_ptr<Material> amberLamp;
    std::shared_ptr<Material> greenLamp;

    /// How far from its junction's centre a signal may stand.
    static constexpr float kJunctionSearchRadius = 20.0f;

    TrafficMode shown() const { return shown_; }

    /// Finds its junction when none was given: the district it stands in may have been built
    /// apart from the junction's.
    void Start() override;
    void Update() override;

private:
    void Show(TrafficMode mode);
    TrafficMode shown_ = TrafficMode::Go;
    bool lit_ = false;
};

}  // namespace rp
