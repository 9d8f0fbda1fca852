#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletScene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/OverlapCallback.h"
#include "platform/physics/RayCallback.h"
#include "platform/physics/SweepCallback.h"

namespace rp {

namespace {
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr btScalar kTiny = 1e-5f;
// A surface facing down more steeply than this is a ceiling.
constexpr btScalar kCeiling = -0.2f;
const btVector3 kUp(0, 1, 0);
}  // namespace

CharacterMover::CharacterMover(BulletScene& scene, CharacterController& controller)
    : scene_(scene),
      controller_(controller),
      shape_(std::max(controller.radius(), 0.01f),
             std::max(controller.height() - 2.0f * std::max(controller.radius(), 0.01f), 0.0f)),
      filter_(scene.MoverFilter(controller)),
      skin_(std::max(controller.skinWidth(), 0.001f)),
      cosSlope_(std::cos(std::clamp(controller.slopeLimit(), 0.0f, 90.0f) * 0.017453292f)),
      step_(std::max(controller.stepOffset(), 0.0f)) {}

btVector3 CharacterMover::Move(const btVector3& from, const btVector3& motion, bool wasGrounded, std::uint32_t& flags) {
    btVector3 start = Recover(from);
    bool lifted = false;
    btVector3 stepped = MoveOnce(start, motion, true, wasGrounded, flags, lifted);
    // A step that does not end on walkable ground was not a step: a ledge too high, a wall, or
    // walking off an edge. Do the plain move instead.
    if (lifted && !(flags & kCollidedBelow)) return MoveOnce(start, motion, false, wasGrounded, flags, lifted);
    return stepped;
}

btVector3 CharacterMover::MoveOnce(btVector3 pos, const btVector3& motion, bool useStep, bool wasGrounded,
                                   std::uint32_t& flags, bool& lifted) {
    flags = kCollidedNone;
    lifted = false;
    btScalar vertical = motion.y();
    btVector3 horizontal(motion.x(), 0, motion.z());
    bool walking = horizontal.length2() > kTiny * kTiny;

    btScalar lift = 0;
    if (useStep && walking && wasGrounded && vertical <= 0 && step_ > 0) {
        Hit up = Sweep(pos, kUp * step_);
        lift = up.hit ? std::max<btScalar>(0, up.distance - skin_) : step_;
        pos += kUp * lift;
        lifted = lift > 0;
    }

    pos = Slide(pos, horizontal, Phase::Horizontal, flags);

    btScalar down = vertical - lift;
    // Walking down stairs or a slope keeps the feet on the ground instead of hopping off each edge.
    btScalar snap = (wasGrounded && vertical <= 0) ? step_ + skin_ : 0;
    if (down > 0) {
        pos = Slide(pos, kUp * down, Phase::Vertical, flags);
        return pos;
    }
    btScalar reach = -down + snap;
    if (reach <= kTiny) return pos;
    Hit hit = Sweep(pos, -kUp * reach);
    if (!hit.hit) {
        pos += kUp * down;
        return pos;
    }
    btScalar travel = std::max<btScalar>(0, hit.distance - skin_);
    if (Walkable(hit.normal)) {
        flags |= kCollidedBelow;
        pos -= kUp * travel;
        return pos;
    }
    if (OnLedge(pos - kUp * hit.distance, hit)) {
        flags |= kCollidedBelow;
        pos -= kUp * travel;
        return pos;
    }
    // Too steep to stand on: never snap onto it, and slide down it with what is left of the fall.
    travel = std::min(travel, -down);
    pos -= kUp * travel;
    btScalar left = -down - travel;
    if (left > kTiny) {
        flags |= kCollidedSides;
        btVector3 along = -kUp * left;
        along -= hit.normal * along.dot(hit.normal);
        pos = Slide(pos, along, Phase::Vertical, flags);
    } else {
        flags |= kCollidedSides;
    }
    return pos;
}

CharacterMover::Hit CharacterMover::Sweep(const btVector3& from, const btVector3& delta) const {
    Hit out;
    btScalar length = delta.length();
    if (length < kTiny) return out;
    btTransform a(btQuaternion::getIdentity(), from);
    btTransform b(btQuaternion::getIdentity(), from + delta);
    SweepCallback callback(filter_, delta / length, false);
    scene_.world().convexSweepTest(&shape_, a, b, callback);
    if (!callback.collider) return out;
    out.hit = true;
    out.distance = callback.m_closestHitFraction * length;
    out.normal = callback.normal;
    out.point = callback.point;
    return out;
}

btVector3 CharacterMover::Slide(btVector3 pos, const btVector3& motion, Phase phase, std::uint32_t& flags) const {
    btScalar total = motion.length();
    if (total < kTiny) return pos;
    btVector3 intent = motion / total;
    btVector3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        btScalar length = remaining.length();
        if (length < kTiny) break;
        btVector3 dir = remaining / length;
        Hit hit = Sweep(pos, remaining);
        if (!hit.hit) {
            pos += remaining;
            break;
        }
        btScalar travel = std::max<btScalar>(0, hit.distance - skin_);
        pos += dir * travel;
        btVector3 n = hit.normal;
        if (Walkable(n)) {
            flags |= kCollidedBelow;
        } else if (n.y() < kCeiling) {
            flags |= kCollidedAbove;
        } else {
            flags |= kCollidedSides;
        }
        btVector3 left = remaining - dir * travel;
        if (phase == Phase::Horizontal && !Walkable(n)) {
            // Walking into something too steep to climb: treat it as an upright wall, so the slide
            // follows it sideways instead of riding up it.
            btVector3 flat(n.x(), 0, n.z());
            if (flat.length2() > kTiny) n = flat.normalized();
        }
        left -= n * left.dot(n);
        // Never let a slide turn back against the move: in a corner that would shake.
        if (left.dot(intent) <= 0) break;
        remaining = left;
    }
    return pos;
}

bool CharacterMover::OnLedge(const btVector3& centre, const Hit& hit) const {
    btVector3 inward = hit.point - centre;
    inward.setY(0);
    if (inward.length2() < kTiny) return false;
    inward.normalize();
    // Just past the rim, from a little above it, straight down.
    btVector3 from = hit.point + inward * 0.02f + kUp * 0.05f;
    btVector3 to = from - kUp * 0.1f;
    RayCallback ray(filter_, false);
    scene_.world().rayTest(from, to, ray);
    return !ray.hits().empty() && Walkable(ray.hits().front().normal);
}

btVector3 CharacterMover::Recover(btVector3 pos) const {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCapsuleShape*>(&shape_));
    for (int i = 0; i < kRecoverIterations; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
        OverlapCallback callback(filter_, &probe, false);
        scene_.world().contactTest(&probe, callback);
        btVector3 push(0, 0, 0);
        for (const OverlapCallback::Push& p : callback.pushes) {
            if (p.depth > 1e-4f) push += p.normal * (p.depth + 1e-3f);
        }
        if (push.length2() < 1e-10f) break;
        pos += push;
    }
    return pos;
}

}  // namespace rp
