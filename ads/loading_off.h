#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// A loading overlay that takes itself away 5 s after it first shows.
class loading_off : public Component {
public:
    static constexpr float kSeconds = 5.0f;
    void Start() override;
};

}  // namespace rp
