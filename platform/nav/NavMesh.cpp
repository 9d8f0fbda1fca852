/*
 * Forwards point and route queries to the current NavMeshWorld, resetting the caller's result
 * first so that a missing service leaves no old hit or corners behind.
 */
#include "platform/nav/NavMesh.h"

#include "platform/app/Engine.h"
#include "platform/nav/NavMeshWorld.h"

namespace rp {

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    const NavMeshWorld* nav = NavMeshWorld::Current();
    return nav && nav->SamplePosition(point, hit, maxDistance);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    path.ClearCorners();
    const NavMeshWorld* nav = NavMeshWorld::Current();
    return nav && nav->CalculatePath(from, to, path);
}

}  // namespace rp
