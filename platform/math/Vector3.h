/*
 * Arithmetic on three floats that serve as positions or directions. The binary operators return
 * new values, while the compound forms change the vector in place and return it. Helpers build on
 * them: distances, steps and length limits go through magnitude(). Comparing sqrMagnitude() with a
 * squared limit gives the same answer without the root, as the crowd does for repeated
 * destinations.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace rp {

/// A point or direction in metres; +Y is up, +Z is forward, +X is right.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison of each component, with no tolerance; a vector holding NaN is unequal even
    // to itself.
    constexpr bool operator==(const Vector3&) const = default;
    // Indices are not range checked: anything other than 0 or 1 reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // {3, 0, 4} has length 5 and gives {0.6, 0, 0.8}. At 1e-5 or shorter the result is zero, not a
    // unit vector, so callers must allow for that.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: right() with up() gives forward(), and swapping them gives back().
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The first test prevents overshooting; the second keeps the division below from a zero
        // length when maxDelta is negative.
        if (m <= maxDelta || m < 1e-6f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float m = v.magnitude();
        return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
    }
    // The normal must have length 1: {3, 4, 0} against up() loses 4 along y and leaves {3, 0, 0},
    // but a normal of length 2 would remove four times too much.
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& unitNormal) {
        return v - unitNormal * Dot(v, unitNormal);
    }
    /// Unsigned angle in degrees between two directions.
    static float Angle(const Vector3& a, const Vector3& b) {
        float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        // A zero-length input has no direction, so the angle counts as 0.
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
        // NaN; hence the clamp.
        return std::acos(std::clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * 57.29577951308232f;
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace rp
