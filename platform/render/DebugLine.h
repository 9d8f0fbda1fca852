#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace rp {

/// One segment of the debug overlay, in world space.
struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

}  // namespace rp
