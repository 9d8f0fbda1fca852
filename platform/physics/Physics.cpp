/*
 * Static front that forwards queries and settings to the current PhysicsWorld. The world is looked
 * up anew in each call and not stored here, so a call works on whichever world is current at that
 * moment. Overloads without a hit pass nullptr in its place. With no world the setters do nothing,
 * and gravity and queriesHitTriggers answer with the defaults of PhysicsSettings.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace rp {

// Every query answers "nothing there" when the engine runs without a physics world.

SceneObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// A RaycastHit starts out with no collider, so asking one that was never filled in gives nullptr.
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world the call is never reached and hit keeps what the caller had in it, so read
    // it only after a true result.
    return w && w->Raycast(ray, maxDistance, mask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(Ray(origin, direction), maxDistance, mask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(ray, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask,
                       QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The difference serves as the direction and, through its length, as the reach: from (0, 0, 0)
    // to (3, 0, 4) the ray goes along (3, 0, 4) for 5 metres. If start equals end, both are zero.
    Vector3 d = end - start;
    return w && w->Raycast(Ray(start, d), d.magnitude(), mask, triggers, &hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, LayerMask mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    Vector3 d = end - start;
    return w && w->Raycast(Ray(start, d), d.magnitude(), mask, triggers, nullptr);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction triggers, const Component* ignore) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The argument order changes here: the world takes the reach, mask and trigger choice before
    // the hit.
    return w && w->SphereCast(origin, radius, direction, maxDistance, mask, triggers, &hit, ignore);
}

bool Physics::CheckSphere(const Vector3& position, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->CheckSphere(position, radius, mask, triggers);
}

// The caller does not own the colliders, and a pointer kept past the frame may outlast the
// collider it names.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapSphere(position, radius, mask, triggers) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity() : PhysicsSettings{}.gravity;
}

// Without a world the value is dropped and not saved for a later one, so gravity() goes on
// returning the default.
void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->queriesHitTriggers() : PhysicsSettings{}.queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetQueriesHitTriggers(value);
}

// True means the pair does not collide, the opposite sense of the meet flag in
// CollisionMatrix::Set.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // With no world the answer is false, so no pair counts as ignored, in line with a newly built
    // CollisionMatrix.
    return w && w->GetIgnoreLayerCollision(a, b);
}

// Covers all the pairs together, so single IgnoreLayerCollision changes meant to last belong after
// it.
void Physics::SetCollisionMatrix(const CollisionMatrix& matrix) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetCollisionMatrix(matrix);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

}  // namespace rp
