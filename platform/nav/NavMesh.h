#pragma once

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace rp {

/// Queries of the current engine's navigation mesh. Without a navigation service every query
/// answers false.
class NavMesh {
public:
    /// The mesh point nearest `point` no further than `maxDistance` metres; false (and
    /// hit.hit false) when there is none that close.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
    /// A walking route between two points near the mesh (each within the agent placement
    /// distances). True for complete and partial routes; `path.status` tells which.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
};

}  // namespace rp
