#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace rp {

/// The back key (Escape, the pad's Back, a phone's back key) on a menu panel: it does what the
/// panel's own Back or Close button does, while the panel is up and no box is asked over it.
class MenuBackKey : public Component {
public:
    std::function<void()> back;

    void Update() override;
};

}  // namespace rp
