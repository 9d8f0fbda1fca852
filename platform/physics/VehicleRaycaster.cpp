#include "platform/physics/VehicleRaycaster.h"

#include "platform/physics/RayCallback.h"

namespace rp {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    RayCallback callback(filter_, false);
    world_.rayTest(from, to, callback);
    if (callback.hits().empty()) return nullptr;
    const RayCallback::Hit& hit = callback.hits().front();
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return const_cast<btCollisionObject*>(hit.object);
}

}  // namespace rp
