#pragma once

#include "platform/math/Vector3.h"

namespace rp {

class Animator;

/// What the animation pass knows of the picture, for its level of detail: where the main camera
/// stands and which characters the last drawn frame showed. The renderer provides it, or in a run
/// that draws nothing the main camera's frustum; without one every animator runs every frame.
class AnimationView {
public:
    virtual ~AnimationView() = default;
    /// Where the main camera stands; false when there is none.
    virtual bool Eye(Vector3& position) = 0;
    /// Whether any part of the animator's character was seen in the last frame drawn.
    virtual bool Seen(const Animator& animator) = 0;
};

}  // namespace rp
