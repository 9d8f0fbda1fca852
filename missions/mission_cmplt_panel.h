#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// The level's end: the player, on foot or by car, reaching it completes the mission.
class mission_cmplt_panel : public Component {
public:
    mission_cmplt_panel() { receivesFrameCalls_ = false; }
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rp
