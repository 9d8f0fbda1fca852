#pragma once

#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"

namespace rp {

/// Base of everything the 3D pass draws.
class Renderer : public Component {
public:
    Renderer() { receivesFrameCalls_ = false; }

    /// Box around what this renderer draws, in world space.
    virtual Bounds bounds() const = 0;
    /// Seen by any camera in the last rendered frame.
    bool isVisible() const { return visible_; }
    bool castShadows = true;
    /// False keeps it out of the cameras' pictures while it still casts its shadow: a body the
    /// camera has come too close to.
    bool drawnInViews = true;

protected:
    friend class RenderService;
    bool visible_ = false;
};

}  // namespace rp
