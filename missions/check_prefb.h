#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace rp {

/// Names the chosen mode and level for the analytics' progression events.
class check_prefb : public Component {
public:
    check_prefb() { receivesFrameCalls_ = false; }
    static void OnClickMode(const std::string& modename);
    static void onclickeLevel_select(const std::string& levelname);
};

}  // namespace rp
