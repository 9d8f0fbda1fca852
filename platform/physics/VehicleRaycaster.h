#pragma once

#include <cstdint>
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
/// a step (`Gather`) and each wheel's ray then tests only that: the objects a walk of the whole
/// tree would have met, the moving set's first and in the walk's order. Boxes, nearly all a wheel
/// ever stands on, are met on their faces rather than by Bullet's iterative search. A ray that
/// leaves the gathered box, or a world without a tree broadphase, walks the whole tree with
/// Bullet's own tests.
///
/// The broadphase's fixed set holds the whole city, and walking it for every car every step was
/// most of a car's cost. So the fixed pieces found in a box with room round the wheels are kept
/// over the steps while the wheels stay inside it and nothing leaves the world: a piece only joins
/// the fixed set after resting in the moving one, where each step's walk of the moving set (in
/// the roomy box) has already met it. Two pieces a ray meets at exactly the same distance may come
/// in another order than a fresh walk of the fixed set, which the broadphase reorders as it goes.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    /// `departures` counts the objects taken out of `world`; it must outlive the raycaster.
    VehicleRaycaster(btDynamicsWorld& world, const QueryFilter& filter, const std::uint64_t& departures);

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    /// Keeps what the broadphase holds inside [min, max] for the rays until `Release`.
    void Gather(const btVector3& min, const btVector3& max);
    /// The world may change now: later rays walk the whole tree again.
    void Release() { gathered_ = false; }

private:
    bool Holds(const btVector3& point) const;
    /// Every proxy of `set` whose leaf meets `box` and that the wheels may hit, in walk order.
    template <class Found>
    void Walk(const btDbvt& set, const btDbvtVolume& box, Found&& found);
    void KeepFixed(const btVector3& min, const btVector3& max);
    void CastGathered(const btVector3& from, const btVector3& to);

    btDynamicsWorld& world_;
    btDbvtBroadphase* tree_;
    const std::uint64_t& departures_;
    // Kept between rays: every wheel of every car casts one each step, and a fresh callback
    // would allocate its hit list each time; the walk's lists likewise.
    RayCallback callback_;
    std::vector<const btDbvtNode*> stack_;
    std::vector<const btDbvtProxy*> nearby_;
    btVector3 min_{0, 0, 0};
    btVector3 max_{0, 0, 0};
    bool gathered_ = false;
    // What may lie in the fixed set inside the kept box, met by a walk of the fixed set when the
    // box was laid or since in the moving set; good while `departures_` still reads `keptAt_`.
    std::vector<const btDbvtProxy*> kept_;
    btVector3 keptMin_{0, 0, 0};
    btVector3 keptMax_{0, 0, 0};
    std::uint64_t keptAt_ = 0;
    bool keeping_ = false;
};

}  // namespace rp
