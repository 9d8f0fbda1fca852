#pragma once

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"

namespace rp {

class Scene;

/// Reads the static colliders of a loaded scene into navigation geometry: boxes and meshes that
/// are enabled, solid (not triggers), on the settings' layers, and without a moving (non-kinematic)
/// rigid body. Flat tops of tall boxes are kept as blockers only: nobody walks onto a roof.
class NavSceneCollector {
public:
    static NavGeometry Collect(const Scene& scene, const NavMeshSettings& settings);
};

}  // namespace rp
