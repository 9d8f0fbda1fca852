/*
 * Builds rotations from angles, axes and directions, blends them, and turns them back into Euler
 * angles. Directions and axes are normalised on entry, and degenerate input mostly falls back to
 * the identity. The blending code relies on q and -q being the same rotation and picks the sign
 * that gives the shorter way round. RotateTowards is Angle followed by Slerp, so the limits in
 * those two shape its steps.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace rp {

Quaternion Quaternion::Euler(float pitchX, float yawY, float rollZ) {
    Quaternion qx = AngleAxis(pitchX, Vector3::right());
    Quaternion qy = AngleAxis(yawY, Vector3::up());
    Quaternion qz = AngleAxis(rollZ, Vector3::forward());
    // The rightmost factor acts first. eulerAngles() is derived from this exact order, so the two
    // must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // 0.5 tells a unit axis from a zero one, which has no direction to turn about.
    if (n.sqrMagnitude() < 0.5f) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 0.5f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-8f) {
        // Looking straight along `up`: any right vector will do; pick one stable for both signs.
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
        // The first cross product is perpendicular to f, and this one turns it into the right
        // vector. Forward straight up and straight down both give (1, 0, 0).
        r = Vector3::Cross(f, r);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known not to be small, so the division stays
    // accurate. A half turn about Y has trace -1 and takes the m11 branch, where s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite vectors have a zero cross product, so a perpendicular axis is made from right, or
    // from up when a lies along right.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is in proportion to
    // the half-angle sine and cosine. At 90 degrees both are 1, and normalising gives 0.7071 each.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                      a.w + (b.w * sign - a.w) * t}
        .normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = b0;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Near-equal rotations, less than about 3.6 degrees apart, would divide by a sine close to
    // zero; Lerp is close enough there.
    if (cosTheta > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Rounding can push the dot product past 1, where acos gives NaN. Below about 0.16 degrees the
    // result is exactly 0.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angles that Angle() reports as 0 finish on the target, whatever maxDegrees is.
    if (angle < 1e-4f) return to;
    // For 90 degrees apart and a limit of 30, t is 1/3. A negative limit is clamped to 0 in Slerp
    // and gives from.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinPitch = 2.0f * (w * x - y * z);
    float pitch;
    float yaw;
    float roll;
    // With pitch at 90 degrees up or down, yaw and roll turn about the same line, so roll is set
    // to 0 and yaw carries both.
    if (std::fabs(sinPitch) >= 0.99999f) {
        pitch = std::copysign(Mathf::PI / 2.0f, sinPitch);
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0.0f;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    auto wrap = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) d += 360.0f;
        // Noise just below zero would otherwise read as almost 360.
        return d >= 359.9999f ? 0.0f : d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace rp
