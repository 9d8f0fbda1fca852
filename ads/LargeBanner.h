#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// Shows the large banner whenever its screen opens.
class LargeBanner : public Component {
public:
    void OnEnable() override;
};

}  // namespace rp
