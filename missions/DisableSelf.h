#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace rp {

/// On the mission-complete screen: takes it down `time` seconds after each showing, when the
/// gameplay flow brings up the reward popup in its place, and gives the HUD back.
class DisableSelf : public Component {
public:
    DisableSelf() { receivesFrameCalls_ = false; }
    std::int32_t time = 3;
    void OnEnable() override;
};

}  // namespace rp
