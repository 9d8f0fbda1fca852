#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/Physics.h"
#include "platform/physics/QueryFilter.h"

namespace rp {

/// Ray, sphere-cast and overlap queries against the world as it stands; the caller brings the
/// world up to date first. Every hit is built in one place, so all queries report alike.
class SceneQueries {
public:
    explicit SceneQueries(btCollisionWorld& world) : world_(world) {}

    bool Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit* hit) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    const QueryFilter& filter, RaycastHit* hit) const;
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, const QueryFilter& filter,
                                         bool stopAtFirst) const;

    /// Whether a ray of this length and direction can be asked at all.
    static bool ValidRay(const Ray& ray, float maxDistance);
    static bool ValidSweep(const Vector3& unitDirection, float maxDistance);

private:
    btCollisionWorld& world_;
};

}  // namespace rp
