#include "platform/physics/ContactTracker.h"

#include <functional>
#include <utility>

#include "platform/physics/Collider.h"

namespace rp {

namespace {
// A collision enter carries at most this many points; more add nothing a handler would use.
constexpr std::size_t kMaxContactPoints = 4;
}  // namespace

std::size_t ContactTracker::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.first);
    return h ^ (std::hash<std::uint64_t>()(k.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

void ContactTracker::BeginStep() { ++step_; }

void ContactTracker::Touch(Collider& a, Collider& b, bool trigger, const Vector3& point, const Vector3& normal,
                           float separation, const Vector3& velocityA, const Vector3& velocityB) {
    // The pair is stored once whichever way round the world reports it.
    bool swap = b.instanceId() < a.instanceId();
    Key key{swap ? b.instanceId() : a.instanceId(), swap ? a.instanceId() : b.instanceId()};
    Pair& pair = pairs_[key];
    if (!pair.a) {
        pair.a = swap ? Ref<Collider>(b) : Ref<Collider>(a);
        pair.b = swap ? Ref<Collider>(a) : Ref<Collider>(b);
        pair.trigger = trigger;
    }
    if (pair.seenStep != step_) {
        pair.seenStep = step_;
        pair.contacts.clear();
        pair.velocityA = swap ? velocityB : velocityA;
        pair.velocityB = swap ? velocityA : velocityB;
    }
    if (!pair.trigger && !pair.entered && pair.contacts.size() < kMaxContactPoints) {
        ContactPoint cp;
        cp.point = point;
        cp.normal = swap ? -normal : normal;
        cp.separation = separation;
        cp.thisCollider = pair.a.get();
        cp.otherCollider = pair.b.get();
        pair.contacts.push_back(cp);
    }
}

std::vector<ContactEvent> ContactTracker::EndStep() {
    std::vector<ContactEvent> events;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (!p.a || !p.b) {
            it = pairs_.erase(it);
            continue;
        }
        if (p.seenStep != step_) {
            if (p.trigger) events.push_back({ContactEvent::Type::TriggerExit, p.a, p.b, {}, {}, {}});
            it = pairs_.erase(it);
            continue;
        }
        if (!p.entered) {
            p.entered = true;
            if (p.trigger) {
                events.push_back({ContactEvent::Type::TriggerEnter, p.a, p.b, {}, {}, {}});
            } else {
                events.push_back(
                    {ContactEvent::Type::CollisionEnter, p.a, p.b, std::move(p.contacts), p.velocityA, p.velocityB});
                p.contacts.clear();
            }
        } else if (p.trigger) {
            events.push_back({ContactEvent::Type::TriggerStay, p.a, p.b, {}, {}, {}});
        }
        ++it;
    }
    return events;
}

std::vector<ContactEvent> ContactTracker::Forget(const Collider& collider) {
    std::vector<ContactEvent> events;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == collider.instanceId() || it->first.second == collider.instanceId()) {
            Pair& p = it->second;
            if (p.trigger && p.entered && p.a && p.b) {
                events.push_back({ContactEvent::Type::TriggerExit, p.a, p.b, {}, {}, {}});
            }
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    return events;
}

}  // namespace rp
