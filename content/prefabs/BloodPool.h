#pragma once

#include "platform/scene/Prefab.h"

namespace rp {

/// The dark pool that spreads under a body on the pavement, then goes (its root is an Effect).
Prefab BloodPool();

}  // namespace rp
