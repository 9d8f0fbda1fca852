#include "packages/vehicles/AIVehicle.h"

#include <algorithm>
#include <cmath>

#include "ai/Node.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/AIContoller.h"
#include "packages/vehicles/VehicleControl.h"
#include "packages/vehicles/WaysControl.h"
#include "platform/app/Trace.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {

constexpr float kKmh = 3.6f;
/// A leg counts as driven once the car is this close to its end along it.
constexpr float kArrive = 1.0f;
/// Physics steps between looks ahead. The probe reaches a few metres past the braking distance,
/// which covers what a car drives in these steps; between looks a thing found is taken to stand.
constexpr int kProbeEvery = 3;

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}
Vector3 RightOf(const Vector3& d) { return {d.z, 0.0f, -d.x}; }

// Along the street `n` lies on, pointing the way of `towards`.
Vector3 StreetAxis(const Node& n, const Vector3& towards) {
    Vector3 axis = towards;
    if (const Node* k = n.StreetNeighbour()) axis = Flat(n.transform().position() - k->transform().position());
    axis = axis.normalized();
    return Vector3::Dot(axis, towards) < 0.0f ? axis * -1.0f : axis;
}

}  // namespace

AIVehicle::AIVehicle()
    : probeMask(LayerMask::Of(LayerIndex::VehicleHitLayer) | LayerMask::Of(LayerIndex::CharacterLayer) |
                LayerMask::Of(0)) {}

void AIVehicle::Awake() {
    car_ = gameObject().GetComponent<VehicleControl>();
    body_ = gameObject().GetComponent<Rigidbody>();
    if (const BoxCollider* hull = gameObject().GetComponent<BoxCollider>())
        frontOffset_ = hull->center().z + hull->size().z * 0.5f;
}

void AIVehicle::OnEnable() {
    tiltedFor_ = 0.0f;
    jammedFor_ = 0.0f;
    jamAnchor_ = transform().position();
    probeWait_ = 0;
    if (AIContoller* m = AIContoller::manager.get()) ++m->currentVehicles;
}

void AIVehicle::OnDisable() {
    if (AIContoller* m = AIContoller::manager.get(); m && m->currentVehicles > 0) --m->currentVehicles;
    if (VehicleControl* car = car_.get(); car && vehicleStatus == VehicleStatus::AI) car->input = {};
}

void AIVehicle::SetRoute(Node& from, Node& to) {
    currentNode = &from;
    nextNode = &to;
    after_ = nullptr;
    jammedFor_ = 0.0f;
    jamAnchor_ = transform().position();
    probeWait_ = 0;
}

AIVehicle::Leg AIVehicle::Measure(const Node& from, const Node& to, float laneOffset) {
    const Vector3 a = from.transform().position();
    const Vector3 b = to.transform().position();
    const Vector3 way = Flat(b - a);
    // Each end keeps to its own street's lane, so a leg across a junction runs from the lane
    // arriving to the lane leaving.
    Leg leg;
    leg.fromAxis = StreetAxis(from, way);
    leg.toAxis = StreetAxis(to, way);
    leg.start = Flat(a) + RightOf(leg.fromAxis) * laneOffset;
    leg.end = Flat(b) + RightOf(leg.toAxis) * laneOffset;
    const Vector3 d = leg.end - leg.start;
    leg.length = d.magnitude();
    leg.dir = leg.length > 1e-4f ? d * (1.0f / leg.length) : leg.toAxis;
    leg.crossing = from.previousNode.get() != &to.gameObject() && from.nextNode.get() != &to.gameObject();
    leg.signalled = to.junction() != nullptr;
    return leg;
}

const AIVehicle::Leg& AIVehicle::LegOf(const Node& from, const Node& to) {
    for (const KnownLeg& k : legs_) {
        if (k.from.get() == &from && k.to.get() == &to && k.laneOffset == laneOffset) return k.leg;
    }
    KnownLeg& k = legs_[nextLeg_];
    nextLeg_ = (nextLeg_ + 1) % legs_.size();
    k.from = &from;
    k.to = &to;
    k.laneOffset = laneOffset;
    k.leg = Measure(from, to, laneOffset);
    return k.leg;
}

Node* AIVehicle::Following(Node& at, Node& from) const {
    const SceneObject* came = &from.gameObject();
    // Arrived across a junction: carry on down the new street.
    if (at.previousNode.get() != came && at.nextNode.get() != came) return at.StreetNeighbour();
    SceneObject* beyond = at.NeighbourOtherThan(came);
    if (!beyond) return nullptr;
    if (Node* n = beyond->GetComponent<Node>()) return n;
    if (WaysControl* w = beyond->GetComponent<WaysControl>()) return w->PickExit(at);
    return nullptr;
}

void AIVehicle::Advance() {
    Node* from = currentNode.get();
    Node* to = nextNode.get();
    if (!from || !to) return;
    Node* after = after_ ? after_.get() : Following(*to, *from);
    currentNode = to;
    nextNode = after;
    after_ = after ? Following(*after, *to) : nullptr;
}

float AIVehicle::LaneError() const {
    const Node* from = currentNode.get();
    const Node* to = nextNode.get();
    if (!from || !to) return 0.0f;
    const Leg leg = Measure(*from, *to, laneOffset);
    return Vector3::Dot(Flat(transform().position()) - leg.start, RightOf(leg.dir));
}

void AIVehicle::FixedUpdate() {
    if (vehicleStatus != VehicleStatus::AI) return;
    VehicleControl* car = car_.get();
    if (!car) return;
    const float dt = Time::fixedDeltaTime();
    if (LooksAfterItself(dt)) return;

    Node* from = currentNode.get();
    Node* to = nextNode.get();
    const float mps = car->speed() / kKmh;
    if (!from || !to) {
        hold_ = TrafficHold::DeadEnd;
        targetSpeed_ = 0.0f;
        Pedal(0.0f);
        return;
    }
    if (!after_) after_ = Following(*to, *from);
    // A copy: working out the legs ahead may take the place this one is kept in.
    Leg leg = LegOf(*from, *to);
    float along = Vector3::Dot(Flat(transform().position()) - leg.start, leg.dir);
    // A car waiting at a signal stays on its leg: the stop point lies short of the arrival point.
    if (along >= leg.length - kArrive && after_) {
        Advance();
        from = currentNode.get();
        to = nextNode.get();
        if (!from || !to) return;
        leg = LegOf(*from, *to);
        along = Vector3::Dot(Flat(transform().position()) - leg.start, leg.dir);
    }
    Steer(leg, along, mps);
    Pedal(SpeedFor(leg, along, mps) * kKmh);
}

void AIVehicle::Steer(const Leg& leg, float along, float mps) {
    const float reach = along + driving.lookAhead + driving.lookAheadTime * std::max(mps, 0.0f);
    Vector3 target = leg.start + leg.dir * std::min(reach, leg.length);
    if (reach > leg.length) {
        if (const Node* after = after_.get(); after && nextNode) {
            const Leg& next = LegOf(*nextNode, *after);
            target = next.start + next.dir * std::min(reach - leg.length, next.length);
        }
    }
    target.y = transform().position().y;
    const Vector3 local = transform().InverseTransformPoint(target);
    const float angle = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    car_->input.steer = std::clamp(angle / driving.maxSteerAngle, -1.0f, 1.0f);
}

float AIVehicle::SpeedFor(const Leg& leg, float along, float mps) {
    const float cruise = driving.cruiseSpeed / kKmh;
    const float corner = driving.cornerSpeed / kKmh;
    auto cornerSpeed = [&](const Vector3& a, const Vector3& b) {
        const float turn = std::acos(std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f)) * Mathf::Rad2Deg;
        return Mathf::Lerp(cruise, corner, std::clamp(turn / 90.0f, 0.0f, 1.0f));
    };
    const Node& to = *nextNode;
    const float left = std::max(leg.length - along, 0.0f);
    float speed = cruise;
    hold_ = TrafficHold::None;
    auto limit = [&](float v, TrafficHold why) {
        if (v < speed) {
            speed = v;
            hold_ = why;
        }
    };
    // Across a junction the leg is itself the bend: hold the bend's speed the whole way.
    if (leg.crossing) limit(cornerSpeed(leg.fromAxis, leg.toAxis), TrafficHold::Corner);
    if (const Node* after = after_.get()) {
        const Leg& next = LegOf(to, *after);
        const float v = cornerSpeed(leg.dir, next.dir);
        limit(std::sqrt(v * v + 2.0f * driving.comfortBrake * left), TrafficHold::Corner);
    } else {
        // The way ends here (a junction not streamed in): stop short, and in time leave as stuck.
        limit(std::sqrt(2.0f * driving.comfortBrake * std::max(left - driving.stopLineGap, 0.0f)),
              TrafficHold::DeadEnd);
    }
    // The signal at the street's end holds cars arriving at it; amber lets through one too close
    // to stop comfortably.
    if (!leg.crossing && leg.signalled && to.trafficMode != TrafficMode::Go) {
        const float room = left - driving.stopLineGap;
        const bool canStop = mps * mps <= 2.0f * driving.hardBrake * std::max(room, 0.0f) + 1.0f;
        if (to.trafficMode == TrafficMode::Stop || canStop)
            limit(std::sqrt(2.0f * driving.comfortBrake * std::max(room, 0.0f)), TrafficHold::Signal);
    }
    const float ahead = ProbeAhead(mps, Time::fixedDeltaTime());
    if (ahead >= 0.0f)
        limit(std::sqrt(2.0f * driving.hardBrake * std::max(ahead - driving.followGap, 0.0f)), TrafficHold::Obstacle);
    targetSpeed_ = speed * kKmh;
    return speed;
}

float AIVehicle::ProbeAhead(float mps, float dt) {
    if (probeWait_ > 0) {
        --probeWait_;
        if (probed_ >= 0.0f) probed_ = std::max(probed_ - std::max(mps, 0.0f) * dt, 0.0f);
        return probed_;
    }
    probeWait_ = kProbeEvery - 1;
    probed_ = CastAhead(mps);
    return probed_;
}

float AIVehicle::CastAhead(float mps) const {
    const Vector3 forward = transform().forward();
    // The sphere sets out from the middle of the car, which it passes through: a cast does not
    // see what it starts inside, so one setting out at the bumper missed a car standing closer
    // than the sphere's width and drove on into it.
    const Vector3 origin = transform().position() + Vector3::up() * 0.4f;
    const float reach = frontOffset_ + driving.probeRadius + 0.05f + driving.followGap + 4.0f + mps * 1.5f +
                        mps * mps / (2.0f * driving.hardBrake);
    RaycastHit hit;
    if (!Physics::SphereCast(origin, driving.probeRadius, forward, hit, reach, probeMask,
                             QueryTriggerInteraction::Ignore, body_.get()))
        return -1.0f;
    // From the bumper to where the sphere's middle stopped.
    return std::max(hit.distance - frontOffset_, 0.0f);
}

void AIVehicle::Pedal(float kmh) {
    VehicleControl& car = *car_;
    const float v = car.speed();
    VehicleInput& in = car.input;
    in.handbrake = false;
    in.throttle = 0.0f;
    in.brake = 0.0f;
    const float err = kmh - v;
    // Standing still is held on the handbrake: a brake pedal held at a standstill means reverse.
    if (kmh < 1.0f && v < 4.0f) {
        in.handbrake = true;
    } else if (err > 0.0f) {
        in.throttle = std::clamp(0.1f + err * 0.08f, 0.0f, 1.0f);
    } else if (err < -2.0f) {
        in.brake = std::clamp(-err * 0.06f, 0.1f, 1.0f);
    }
}

bool AIVehicle::LooksAfterItself(float dt) {
    const Vector3 here = transform().position();
    tiltedFor_ = Vector3::Dot(transform().up(), Vector3::up()) < 0.5f ? tiltedFor_ + dt : 0.0f;
    if (tiltedFor_ >= recoverAfter) {
        Recover("overturned");
        return true;
    }
    if (const Node* from = currentNode.get(); from && here.y < from->transform().position().y - fallDepth) {
        Recover("below_road");
        return true;
    }
    if ((here - jamAnchor_).sqrMagnitude() > 4.0f) {
        jamAnchor_ = here;
        jammedFor_ = 0.0f;
    } else if (hold_ != TrafficHold::Signal) {
        // Waiting at its own red light is not being stuck; everything else is.
        jammedFor_ += dt;
    }
    if (jammedFor_ > jamLimit) {
        Leave("jammed");
        return true;
    }
    return false;
}

void AIVehicle::Recover(const char* reason) {
    tiltedFor_ = 0.0f;
    const Vector3 found = transform().position();
    Vector3 spot = found;
    Vector3 facing = Flat(transform().forward());
    if (const Node* from = currentNode.get(), *to = nextNode.get(); from && to) {
        const Leg& leg = LegOf(*from, *to);
        const float along = std::clamp(Vector3::Dot(Flat(spot) - leg.start, leg.dir), 0.0f, leg.length);
        spot = leg.start + leg.dir * along;
        spot.y = from->transform().position().y;
        facing = leg.dir;
    }
    if (facing.sqrMagnitude() < 1e-6f) facing = Vector3::forward();
    RaycastHit ground;
    const Vector3 above = spot + Vector3::up() * 20.0f;
    if (!Physics::Raycast(above, Vector3::down(), ground, 60.0f, LayerMask::Of(LayerIndex::GroundLayer),
                          QueryTriggerInteraction::Ignore)) {
        // No street under its lane (a district not streamed in): putting it back would only drop
        // it again.
        Leave("no_ground");
        return;
    }
    spot.y = ground.point.y + 0.5f;
    const Quaternion upright = Quaternion::LookRotation(facing.normalized());
    transform().SetPositionAndRotation(spot, upright);
    if (Rigidbody* body = body_.get()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        body->MovePosition(spot);
        body->MoveRotation(upright);
    }
    jamAnchor_ = spot;
    jammedFor_ = 0.0f;
    probeWait_ = 0;
    if (Trace::IsOpen())
        Trace::Event("traffic_recovered",
                     {{"car", gameObject().name()}, {"reason", reason}, {"from", found}, {"position", spot}});
}

void AIVehicle::Leave(const char* reason) {
    if (Trace::IsOpen())
        Trace::Event("traffic_removed",
                     {{"car", gameObject().name()}, {"reason", reason}, {"position", transform().position()}});
    gameObject().SetActive(false);
}

}  // namespace rp
