#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rp {

/// Column-major 4x4 matrix (m[column * 4 + row]), the layout OpenGL takes as is.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    /// Left-handed perspective projection to OpenGL clip space (depth -1..1), field of view vertical in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    /// World-to-view matrix of an eye at `eye` looking along `rotation`'s forward; the view looks down -Z.
    static Matrix4x4 View(const Vector3& eye, const Quaternion& rotation);

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Matrix4x4 inverse() const;

    Vector3 MultiplyPoint(const Vector3& p) const;  ///< with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// The point MultiplyPoint3x4 takes to `p`, for a matrix without projection: a tenth of the work
    /// of inverse(). A matrix that flattens space gives `p` back, as inverse() gives the identity.
    Vector3 InverseMultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    /// Multiplies (x, y, z, 1) and returns all four components.
    std::array<float, 4> MultiplyHomogeneous(const Vector3& p) const;
};

}  // namespace rp
