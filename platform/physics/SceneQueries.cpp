/*
 * Runs rays, sphere sweeps and overlap tests on the Bullet world and translates what they find
 * into RaycastHits or colliders. Each query wraps the caller's QueryFilter in a callback, hands it
 * to Bullet and reads the callback afterwards. Bullet measures hits as fractions of the path,
 * which are multiplied by its capped length to give distances. The queries do not call ValidRay or
 * ValidSweep themselves, so arguments have to be checked before they get here.
 */
#include "platform/physics/SceneQueries.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/OverlapCallback.h"
#include "platform/physics/RayCallback.h"
#include "platform/physics/SweepCallback.h"

namespace rp {

namespace {

// Rays and sweeps asked to go on forever stop here; nothing in a city lies 100 km away.
constexpr float kFarDistance = 100000.0f;

// The collider must not be null, as its Rigidbody is looked up here; callers pass only hits that
// were resolved to one.
RaycastHit MakeHit(const btVector3& point, const btVector3& normal, float distance, Collider* collider) {
    RaycastHit hit;
    hit.point = ToRp(point);
    hit.normal = ToRp(normal);
    hit.distance = distance;
    hit.collider = collider;
    hit.rigidbody = collider->attachedRigidbody();
    return hit;
}

// A ray's far end, capped.
struct Segment {
    btVector3 from;
    btVector3 to;
    float length;

    // The cap also makes an infinite maxDistance usable: infinity times a direction component of 0
    // would be NaN and spoil the far end.
    Segment(const Vector3& origin, const Vector3& direction, float maxDistance)
        : from(ToBt(origin)),
          to(ToBt(origin + direction * std::min(maxDistance, kFarDistance))),
          length(std::min(maxDistance, kFarDistance)) {}

    RaycastHit Hit(const RayCallback::Hit& h) const {
        // A hit at fraction 0.3 of a 50 m ray is 15 m away. That holds for a direction of length
        // 1, since the length is taken from maxDistance and not measured between the two ends.
        return MakeHit(from.lerp(to, h.fraction), h.normal, h.fraction * length, h.collider);
    }
};

}  // namespace

bool SceneQueries::ValidRay(const Ray& ray, float maxDistance) {
    // A NaN distance fails the comparison, while infinity passes and is capped later. The limit on
    // the squared length refuses directions shorter than about 1e-6.
    return maxDistance >= 0.0f && !(ray.direction.sqrMagnitude() < 1e-12f);
}

bool SceneQueries::ValidSweep(const Vector3& unitDirection, float maxDistance) {
    // The direction should have length 1 already, so 0.5 only has to tell a unit vector from the
    // zero vector.
    return maxDistance >= 0.0f && !(unitDirection.sqrMagnitude() < 0.5f);
}

bool SceneQueries::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit* hit) const {
    Segment s(ray.origin, ray.direction, maxDistance);
    RayCallback callback(filter, false);
    world_.rayTest(s.from, s.to, callback);
    if (callback.hits().empty()) return false;
    // The callback keeps at most one hit in this mode, the closest. Callers who only want a yes or
    // no may pass a null hit.
    if (hit) *hit = s.Hit(callback.hits().front());
    return true;
}

std::vector<RaycastHit> SceneQueries::RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter) const {
    Segment s(ray.origin, ray.direction, maxDistance);
    RayCallback callback(filter, true);
    world_.rayTest(s.from, s.to, callback);
    std::vector<RayCallback::Hit> hits = callback.hits();
    // Bullet reports hits in the order it finds them, so sorting has to come before the duplicates
    // are dropped: a mesh crossed at 0.6 and then 0.2 must answer with 0.2.
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    std::vector<RaycastHit> out;
    for (const RayCallback::Hit& h : hits) {
        // A mesh may be crossed more than once; each collider answers once, where it is met first.
        bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& r) { return r.collider == h.collider; });
        if (!seen) out.push_back(s.Hit(h));
    }
    return out;
}

bool SceneQueries::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              const QueryFilter& filter, RaycastHit* hit) const {
    float length = std::min(maxDistance, kFarDistance);
    btSphereShape probe(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * length));
    // Like a ray, a sphere cast does not report what it starts inside.
    SweepCallback callback(filter, ToBt(direction), true);
    world_.convexSweepTest(&probe, from, to, callback);
    if (!callback.collider) return false;
    // The distance is how far the sphere's centre travels, not how far away the touched point is:
    // a sphere of radius 0.5 sent straight at a wall 10 m away reports about 9.5.
    if (hit) *hit = MakeHit(callback.point, callback.normal, callback.m_closestHitFraction * length, callback.collider);
    return true;
}

std::vector<Collider*> SceneQueries::OverlapSphere(const Vector3& position, float radius, const QueryFilter& filter,
                                                   bool stopAtFirst) const {
    btSphereShape shape(radius);
    // The probe is never added to the world; it and its shape live on the stack and are needed
    // only until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback callback(filter, &probe, stopAtFirst);
    world_.contactTest(&probe, callback);
    // The list is a member of the callback, so a plain return would copy it; the move hands over
    // its storage.
    return std::move(callback.colliders);
}

}  // namespace rp
