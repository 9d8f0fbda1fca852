#pragma once

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSettings.h"

namespace rp {

class Scene;

/// Reads the scenery of a loaded scene into navigation geometry: box and mesh colliders that are
/// enabled, solid (not triggers), on the settings' layers, without a moving (non-kinematic) rigid
/// body, and not part of a walker or an obstacle. Spheres, capsules and character capsules are
/// bodies, not scenery. Flat tops of tall boxes are kept as blockers only: nobody walks onto a roof.
/// Enabled NavMeshArea boxes of active objects mark the ground's areas.
class NavSceneCollector {
public:
    static NavGeometry Collect(const Scene& scene, const NavMeshSettings& settings);
};

}  // namespace rp
