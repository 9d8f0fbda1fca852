/*
 * Reduces each pair to the distance from a sphere's centre to the nearest point of the other
 * shape, compared squared so that no root is taken. PiecesOverlap puts the sphere first, then
 * picks the helper by the second shape's type. Touching counts as overlapping.
 */
#include "platform/physics/TriggerOverlap.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace rp {

namespace {

bool SphereSphere(const btVector3& a, btScalar ra, const btVector3& b, btScalar rb) {
    return (a - b).length2() <= (ra + rb) * (ra + rb);
}

bool SphereCapsule(const btVector3& centre, btScalar radius, const btCapsuleShape& capsule, const btTransform& frame) {
    btVector3 axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 top = frame * axis;
    const btVector3 bottom = frame * -axis;
    const btVector3 along = top - bottom;
    const btScalar length2 = along.length2();
    // Where the centre falls along the capsule's core segment, 0 at the bottom and 1 at the top.
    // With a half height of 1 and a centre 3 up the axis, 8 / 4 = 2 is clamped to 1, the top cap's
    // centre. A segment of no length takes 0 rather than divide by zero.
    const btScalar t = length2 > 0 ? std::clamp((centre - bottom).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
    return SphereSphere(centre, radius, bottom + along * t, capsule.getRadius());
}

bool SphereBox(const btVector3& centre, btScalar radius, const btBoxShape& box, const btTransform& frame) {
    const btVector3 local = frame.invXform(centre);
    const btVector3 half = box.getHalfExtentsWithMargin();
    // Clamped axis by axis in the box's own frame. A centre inside the box stays its own nearest
    // point, so the distance is zero and any radius overlaps.
    btVector3 nearest = local;
    nearest.setMax(-half);
    nearest.setMin(half);
    return (local - nearest).length2() <= radius * radius;
}

}  // namespace

std::optional<bool> PiecesOverlap(const btCollisionShape& a, const btTransform& frameA, const btCollisionShape& b,
                                  const btTransform& frameB) {
    // Swaps at most once, since the second call has its sphere first. Each frame must move with
    // its shape.
    if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE && a.getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
        return PiecesOverlap(b, frameB, a, frameA);
    }
    if (a.getShapeType() != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
    const btVector3 centre = frameA.getOrigin();
    const btScalar radius = static_cast<const btSphereShape&>(a).getRadius();
    switch (b.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return SphereSphere(centre, radius, frameB.getOrigin(), static_cast<const btSphereShape&>(b).getRadius());
        case CAPSULE_SHAPE_PROXYTYPE:
            return SphereCapsule(centre, radius, static_cast<const btCapsuleShape&>(b), frameB);
        case BOX_SHAPE_PROXYTYPE:
            return SphereBox(centre, radius, static_cast<const btBoxShape&>(b), frameB);
        default:
            return std::nullopt;
    }
}

}  // namespace rp
