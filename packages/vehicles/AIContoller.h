#pragma once

#include <cstdint>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"

namespace rp {

/// The traffic manager: how many traffic people and cars are out. Cars count themselves in
/// while they drive; whatever removes a far person or car counts it out.
class AIContoller : public Component {
public:
    static StaticRef<AIContoller> manager;

    std::int32_t currentHumans = 0;
    std::int32_t currentVehicles = 0;

    AIContoller() { receivesFrameCalls_ = false; }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace rp
