#pragma once

#include <optional>

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace rp {

/// Whether two convex pieces overlap, worked out directly for the shapes a trigger meets most:
/// spheres against spheres, capsules and boxes. A trigger asks nothing but this, where Bullet's
/// narrowphase would search for the depth of every overlap. Boxes count their rounded margin as
/// solid corners, as a box collider looks. Nothing for any other pair of shapes.
std::optional<bool> PiecesOverlap(const btCollisionShape& a, const btTransform& frameA, const btCollisionShape& b,
                                  const btTransform& frameB);

}  // namespace rp
