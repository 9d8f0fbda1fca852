#pragma once

#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/physics/QueryFilter.h"

namespace rp {

/// The wheels' ground rays: Bullet's own raycaster sees every object, its car and triggers
/// included; this one goes through the chassis layer's row of the collision matrix.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const QueryFilter& filter) : world_(world), filter_(filter) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btDynamicsWorld& world_;
    QueryFilter filter_;
};

}  // namespace rp
