#pragma once

#include <string_view>

namespace rp {

/// Implemented by components that react to the named events of the clips their object's animator
/// plays (a footstep, the moment a fist lands). A component inherits it beside Component.
class AnimationEventReceiver {
public:
    virtual void OnAnimationEvent(std::string_view name) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

}  // namespace rp
