/*
 * Stateless float helpers for clamping, blending, comparing and wrapping; the matrix and
 * quaternion code takes its degree conversion from here.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace rp {

/// Scalar helpers shared by the whole game. Angles are in degrees unless a name says radians.
namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero, and a may be greater than b: (10, 0, 2.5) gives
// 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) {
    // The fixed tolerance of 8e-6 rules up to magnitude 8; above that it grows with the values, to
    // 1e-4 at 100.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
/// Wraps an angle into (-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 350 to 10 gives -340,
    // then 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
// floor makes a negative t wrap upwards: (-30, 360) gives 330. length must be positive.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

}  // namespace Mathf
}  // namespace rp
