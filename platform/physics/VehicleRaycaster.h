#pragma once

#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/physics/QueryFilter.h"
#include "platform/physics/RayCallback.h"

namespace rp {

/// The wheels' ground rays: Bullet's own raycaster sees every object, its car and triggers
/// included; this one goes through the chassis layer's row of the collision matrix.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const QueryFilter& filter) : world_(world), callback_(filter, false) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btDynamicsWorld& world_;
    // Kept between rays: every wheel of every car casts one each step, and a fresh callback
    // would allocate its hit list each time.
    RayCallback callback_;
};

}  // namespace rp
