#pragma once

#include "platform/math/Vector3.h"

namespace rp {

class SceneObject;

/// Finds where someone getting out of `vehicle` can stand: on the ground, clear of every body (the
/// vehicle's own included) for a standing capsule. The door side (`doorSide`, a world point by
/// the door, usually its handle trigger) comes first, then the far side, the back and the front.
/// Returns false when all of them are blocked.
bool FindExitSpot(const SceneObject& vehicle, const Vector3& doorSide, Vector3& spot);

}  // namespace rp
