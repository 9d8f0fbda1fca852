#include "platform/physics/VehicleRaycaster.h"

namespace rp {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    callback_.Reset();
    world_.rayTest(from, to, callback_);
    if (callback_.hits().empty()) return nullptr;
    const RayCallback::Hit& hit = callback_.hits().front();
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return const_cast<btCollisionObject*>(hit.object);
}

}  // namespace rp
