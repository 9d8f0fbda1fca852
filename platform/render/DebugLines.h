#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace rp {

/// Lines drawn over the 3D world for a while: paths, rays and volumes made visible while
/// developing. They go to the current engine's render service and cost nothing without one.
class DebugLines {
public:
    /// Shown for `seconds` of real time; 0 shows it in this frame only.
    static void Line(const Vector3& from, const Vector3& to, Color color = Color::white(), float seconds = 0.0f);
    static void Ray(const Vector3& origin, const Vector3& direction, Color color = Color::white(),
                    float seconds = 0.0f) {
        Line(origin, origin + direction, color, seconds);
    }
    /// The twelve edges of a box.
    static void Box(const Bounds& box, Color color = Color::white(), float seconds = 0.0f);
};

}  // namespace rp
