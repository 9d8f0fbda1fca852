#pragma once

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/physics/QueryFilter.h"
#include "platform/physics/RayCallback.h"

namespace rp {

/// The wheels' ground rays: Bullet's own raycaster sees every object, its car and triggers
/// included; this one goes through the chassis layer's row of the collision matrix.
///
/// A car's wheels all look at the same few square metres, so the car gathers what lies there once
/// a step (`Gather`) and each wheel's ray then tests only that, in the order a walk of the whole
/// tree would have met it: the objects hit, ties included, are the ones that walk finds. Boxes,
/// nearly all a wheel ever stands on, are met on their faces rather than by Bullet's iterative
/// search. A ray that leaves the gathered box, or a world without a tree broadphase, walks the
/// whole tree with Bullet's own tests.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const QueryFilter& filter);

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    /// Keeps what the broadphase holds inside [min, max] for the rays until `Release`.
    void Gather(const btVector3& min, const btVector3& max);
    /// The world may change now: later rays walk the whole tree again.
    void Release() { gathered_ = false; }

private:
    bool Holds(const btVector3& point) const;
    void CastGathered(const btVector3& from, const btVector3& to);

    btDynamicsWorld& world_;
    btDbvtBroadphase* tree_;
    // Kept between rays: every wheel of every car casts one each step, and a fresh callback
    // would allocate its hit list each time; the walk's lists likewise.
    RayCallback callback_;
    std::vector<const btDbvtNode*> stack_;
    std::vector<const btDbvtNode*> nearby_;
    btVector3 min_{0, 0, 0};
    btVector3 max_{0, 0, 0};
    bool gathered_ = false;
};

}  // namespace rp
