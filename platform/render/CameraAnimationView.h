#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationView.h"
#include "platform/scene/Ref.h"

namespace rp {

class Renderer;

/// The animation pass's view of the picture: the main camera's position, and a character counts
/// as seen when any renderer of its body was drawn in the last frame.
class CameraAnimationView : public AnimationView {
public:
    bool Eye(Vector3& position) override;
    bool Seen(const Animator& animator) override;

private:
    struct Body {
        Ref<Animator> owner;  ///< tells a new animator at a freed address from the old one
        std::vector<Ref<Renderer>> parts;
    };
    // Looked up once per character: a body's parts are built with it.
    std::unordered_map<const Animator*, Body> bodies_;
    long calls_ = 0;
};

}  // namespace rp
