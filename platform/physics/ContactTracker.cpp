/*
 * Compares the pairs touched in each step with those remembered from earlier ones. BeginStep
 * raises the step number, Touch stamps a pair with it, and EndStep drops the pairs whose stamp is
 * old and reports the rest, so the three must be called in that order. Forget removes the pairs of
 * one collider outside that cycle.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "platform/physics/Collider.h"

namespace rp {

void ContactTracker::BeginStep() { ++step_; }

ContactTracker::Pair& ContactTracker::Find(const Key& key, Collider& a, Collider& b, bool trigger) {
    // last_ can be stale after pairs were inserted or erased, so both the range and the key are
    // checked before it is used.
    if (last_ < pairs_.size() && pairs_[last_].key == key) return pairs_[last_];
    auto it =
        std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, const Key& k) { return p.key < k; });
    if (it == pairs_.end() || it->key != key) {
        Pair made;
        made.key = key;
        made.a = Ref<Collider>(a);
        made.b = Ref<Collider>(b);
        made.trigger = trigger;
        // Inserting at the lower bound keeps the array sorted. It may also move the other pairs,
        // so a returned reference holds only until the next insert or erase.
        it = pairs_.insert(it, std::move(made));
    }
    last_ = static_cast<std::size_t>(it - pairs_.begin());
    return *it;
}

void ContactTracker::Touch(Collider& a, Collider& b, bool trigger, const Vector3& point, const Vector3& normal,
                           float separation, const Vector3& velocityA, const Vector3& velocityB) {
    // The pair is stored once whichever way round the world reports it.
    bool swap = b.instanceId() < a.instanceId();
    // The lower id goes first: a touch of 7 and 3 is stored as 3 and 7, with velocities exchanged
    // and the normal negated so it still points from the stored b toward the stored a.
    Key key{swap ? b.instanceId() : a.instanceId(), swap ? a.instanceId() : b.instanceId()};
    Pair& pair = swap ? Find(key, b, a, trigger) : Find(key, a, b, trigger);
    // The first touch of a step sets the velocities and empties the point list; later touches only
    // add points.
    if (pair.seenStep != step_) {
        pair.seenStep = step_;
        pair.contactCount = 0;
        pair.velocityA = swap ? velocityB : velocityA;
        pair.velocityB = swap ? velocityA : velocityB;
    }
    // Points serve the enter event alone, so a solid pair stops gathering them once it has been
    // reported.
    if (!pair.trigger && !pair.entered && pair.contactCount < ContactEvent::kMaxContactPoints) {
        ContactPoint& cp = pair.contacts[pair.contactCount++];
        cp.point = point;
        cp.normal = swap ? -normal : normal;
        cp.separation = separation;
        cp.thisCollider = pair.a.get();
        cp.otherCollider = pair.b.get();
    }
}

void ContactTracker::EndStep(std::vector<ContactEvent>& out) {
    auto keep = pairs_.begin();
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
        Pair& p = *it;
        // With a collider destroyed there is nobody to name in an exit, so the pair goes silently.
        if (!p.a || !p.b) continue;
        // A solid pair that comes apart is forgotten without an event, so its next touch is a new
        // enter.
        if (p.seenStep != step_) {
            if (p.trigger) out.push_back({ContactEvent::Type::TriggerExit, p.a, p.b, {}, 0, {}, {}});
            continue;
        }
        if (!p.entered) {
            p.entered = true;
            if (p.trigger) {
                out.push_back({ContactEvent::Type::TriggerEnter, p.a, p.b, {}, 0, {}, {}});
            } else {
                out.push_back({ContactEvent::Type::CollisionEnter, p.a, p.b, p.contacts, p.contactCount, p.velocityA,
                               p.velocityB});
            }
        } else if (p.trigger) {
            out.push_back({ContactEvent::Type::TriggerStay, p.a, p.b, {}, 0, {}, {}});
        }
        // The check avoids moving a pair onto itself, which could empty it.
        if (keep != it) *keep = std::move(p);
        ++keep;
    }
    pairs_.erase(keep, pairs_.end());
}

void ContactTracker::Forget(const Collider& collider, std::vector<ContactEvent>& out) {
    std::uint64_t id = collider.instanceId();
    auto keep = pairs_.begin();
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
        Pair& p = *it;
        if (p.key.first == id || p.key.second == id) {
            // A pair that was never reported gets no exit, so each exit follows an enter.
            if (p.trigger && p.entered && p.a && p.b) {
                out.push_back({ContactEvent::Type::TriggerExit, p.a, p.b, {}, 0, {}, {}});
            }
            continue;
        }
        if (keep != it) *keep = std::move(p);
        ++keep;
    }
    pairs_.erase(keep, pairs_.end());
}

}  // namespace rp
