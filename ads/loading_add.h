#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// The large banner for as long as a screen (the loading screen) is open.
class loading_add : public Component {
public:
    bool Banner_onEnable = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rp
