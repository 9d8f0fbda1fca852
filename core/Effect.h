#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// A one-off effect that removes its own object a while after it appears.
class Effect : public Component {
public:
    static constexpr float kLifetime = 10.0f;
    void Start() override;
};

}  // namespace rp
