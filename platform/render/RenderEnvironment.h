#pragma once

#include "platform/math/Color.h"

namespace rp {

/// Sky, ambient light, fog and shadow reach of the 3D pass. Scenes set it through
/// RenderService::environment() when they load.
struct RenderEnvironment {
    Color skyZenith{0.18f, 0.38f, 0.78f};      ///< linear RGB straight up
    Color skyHorizon{0.62f, 0.74f, 0.88f};     ///< linear RGB at the horizon; also the fog colour
    Color groundAmbient{0.30f, 0.27f, 0.23f};  ///< light bounced up from the ground
    float ambientIntensity = 0.55f;            ///< hemisphere light strength, 0..1
    bool fog = true;
    float fogStart = 80.0f;        ///< metres from the eye where fog begins
    float fogEnd = 450.0f;         ///< metres where it hides everything
    float shadowDistance = 60.0f;  ///< metres of the view that receive sun shadows
    int shadowMapSize = 2048;      ///< texels along each side of the shadow map
};

/// What the last frame's 3D pass cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int renderersDrawn = 0;  ///< renderer instances drawn in camera passes (not shadows)
    int cameras = 0;
};

}  // namespace rp
