#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace rp {

/// Names the chosen mode and level for the analytics' progression events.
class check_prefb : public Component {
public:
    static constexpr const char* kFreeModeName = "Free Mode";
    static constexpr const char* kStoryModeName = "Story Mode";

    check_prefb() { receivesFrameCalls_ = false; }
    static void OnClickMode(const std::string& modename);
    static void onclickeLevel_select(const std::string& levelname);
    /// The name a story level goes by in the analytics: its button's "Level 1" for level 0.
    static std::string LevelName(int levelNo);
};

}  // namespace rp
