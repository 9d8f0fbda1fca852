#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "packages/vehicles/TrafficDriving.h"
#include "packages/vehicles/VehicleStatus.h"
#include "packages/vehicles/WayMove.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace rp {

class Node;
class Rigidbody;
class SceneObject;
class VehicleControl;

/// Why a traffic car is going slower than it would like.
enum class TrafficHold { None, Corner, Signal, Obstacle, DeadEnd };

/// Drives a traffic car along the way network: from `currentNode` to `nextNode`, in the lane
/// `laneOffset` to the right of the streets' centre line, steering at a point a little ahead
/// along it. It slows for bends, for a signal that is not green and for anything in front, picks
/// its way on at each junction, and looks after itself: a car that ends on its roof or side, or
/// below the road, is put back on its lane, and one that stays stuck leaves the street.
class AIVehicle : public Component {
public:
    VehicleStatus vehicleStatus = VehicleStatus::AI;
    WayMove wayMove = WayMove::Right;
    /// "NextPoint" or "PreviousPoint": which neighbour of its first node it set out for.
    std::string myStatue;
    /// The node last passed and the node driven to.
    Ref<Node> currentNode;
    Ref<Node> nextNode;
    /// Metres to the right of the centre line, along the way it drives.
    float laneOffset = 0.0f;
    TrafficDriving driving;
    /// What the forward probe stops for: other cars, the player, pedestrians.
    LayerMask probeMask;
    /// Seconds on its roof or side before it is put back on its wheels.
    float recoverAfter = 3.0f;
    /// Seconds without getting anywhere before it gives up and leaves the street.
    float jamLimit = 20.0f;
    /// Metres below its route it must be to count as fallen through the road.
    float fallDepth = 3.0f;

    AIVehicle();

    /// Sets out from `from` towards its neighbour `to`.
    void SetRoute(Node& from, Node& to);

    /// Km/h it aims for this step, and what holds it below cruising speed.
    float targetSpeed() const { return targetSpeed_; }
    TrafficHold hold() const { return hold_; }
    /// Seconds it has been stuck.
    float jammedFor() const { return jammedFor_; }
    /// Metres sideways from the lane it drives in (positive to its right).
    float LaneError() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    struct Leg {
        Vector3 start;
        Vector3 end;
        Vector3 dir;
        float length = 0.0f;
        /// Runs across a junction, from one street to another.
        bool crossing = false;
        /// Along the street at each end, pointing the way the leg goes.
        Vector3 fromAxis;
        Vector3 toAxis;
        /// Ends where a junction's signal may hold it.
        bool signalled = false;
    };
    // The nodes of a way stand still, so a leg, once worked out, holds while the car drives it;
    // a few are kept: the one driven, the one after, and the one just left.
    struct KnownLeg {
        Ref<const Node> from;
        Ref<const Node> to;
        float laneOffset = 0.0f;
        Leg leg;
    };
    static Leg Measure(const Node& from, const Node& to, float laneOffset);
    const Leg& LegOf(const Node& from, const Node& to);
    Node* Following(Node& at, Node& from) const;
    void Advance();
    float SpeedFor(const Leg& leg, float along, float mps);
    float ProbeAhead(float mps, float dt);
    float CastAhead(float mps) const;
    void Steer(const Leg& leg, float along, float mps);
    void Pedal(float kmh);
    bool LooksAfterItself(float dt);
    void Recover(const char* reason);
    void Leave(const char* reason);

    Ref<VehicleControl> car_;
    Ref<Rigidbody> body_;
    Ref<Node> after_;
    float frontOffset_ = 2.3f;
    float targetSpeed_ = 0.0f;
    TrafficHold hold_ = TrafficHold::None;
    float tiltedFor_ = 0.0f;
    float jammedFor_ = 0.0f;
    Vector3 jamAnchor_;
    // The probe's last finding (metres, below zero for nothing) and the steps until it looks again.
    float probed_ = -1.0f;
    int probeWait_ = 0;
    std::array<KnownLeg, 3> legs_;
    std::size_t nextLeg_ = 0;
};

}  // namespace rp
