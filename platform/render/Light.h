#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace rp {

/// The sun: a directional light shining along its object's forward axis. The earliest enabled
/// light of the current engine lights the scene and casts its shadows.
class Light : public Component {
public:
    Light() { receivesFrameCalls_ = false; }

    Color color{1.0f, 0.96f, 0.88f};  ///< linear RGB
    float intensity = 1.0f;           ///< multiplies the colour
    bool shadows = true;

    /// The light that shines this frame, or nullptr.
    static Light* sun();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rp
