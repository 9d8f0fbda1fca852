/*
 * Builds the transform, projection and view matrices and applies them to points and directions.
 * Vectors are columns, so in a product the rightmost matrix acts first; a point goes from world to
 * clip space through projection * view. Points pass through MultiplyHomogeneous, and its callers
 * differ in whether they divide by w or drop it. Two inverses exist: the full one copes with
 * projections, the other maps a single point back through a matrix that has none.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace rp {

// Each column is where a scaled axis lands after the rotation, and the last column is the
// translation. A point is therefore scaled, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    Matrix4x4 out;
    out.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float n, float f) {
    float tanHalf = std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 out;
    // A new matrix starts as the identity. The 1 at (3, 3) has to go, because w must come out as
    // -z alone.
    out.m.fill(0.0f);
    out(0, 0) = 1.0f / (aspect * tanHalf);
    out(1, 1) = 1.0f / tanHalf;
    // These two terms send the near plane to depth -1 and the far plane to 1 after the divide.
    // With n = 1 and f = 3 they are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 =
    // 1.
    out(2, 2) = -(f + n) / (f - n);
    out(2, 3) = -(2.0f * f * n) / (f - n);
    out(3, 2) = -1.0f;
    return out;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 out;
    // The other cells keep their identity values, so w stays 1 and size does not change with
    // distance. Opposite planes must differ, or these divisions are by zero.
    out(0, 0) = 2.0f / (r - l);
    out(1, 1) = 2.0f / (t - b);
    out(2, 2) = -2.0f / (f - n);
    out(0, 3) = -(r + l) / (r - l);
    out(1, 3) = -(t + b) / (t - b);
    out(2, 3) = -(f + n) / (f - n);
    return out;
}

Matrix4x4 Matrix4x4::View(const Vector3& eye, const Quaternion& rotation) {
    // Our world is left-handed (+Z forward); GL's eye space looks down -Z. Flipping Z maps one
    // to the other, so the projection can stay the usual right-handed one.
    Quaternion inv = Quaternion::Inverse(rotation);
    Matrix4x4 rot = TRS(Vector3::zero(), inv, Vector3::one());
    Matrix4x4 flip;
    flip(2, 2) = -1.0f;
    Matrix4x4 translate;
    translate(0, 3) = -eye.x;
    translate(1, 3) = -eye.y;
    translate(2, 3) = -eye.z;
    // Read from the right: move the eye to the origin, undo its rotation, then flip Z. For an
    // unrotated eye at (0, 0, -10) the world origin goes to z = 10 and then to -10, in front of
    // the eye.
    return flip * rot * translate;
}

// The result is built in a separate matrix, so an expression such as a = a * b never reads cells
// it has already overwritten.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += (*this)(r, k) * o(k, c);
            out(r, c) = s;
        }
    }
    return out;
}

// Computes the adjugate (the transposed cofactors) and divides it by the determinant. The formulas
// hold for row-major and column-major storage alike, since transposing a matrix transposes its
// inverse.
Matrix4x4 Matrix4x4::inverse() const {
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expands along the first column, reusing the cofactors found above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // A matrix that cannot be inverted gives the identity, with no other sign of failure. The
    // limit also catches very small scales: a uniform 1e-7 has a determinant of about 1e-21.
    if (std::fabs(det) < 1e-20f) return out;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * invDet;
    return out;
}

std::array<float, 4> Matrix4x4::MultiplyHomogeneous(const Vector3& p) const {
    std::array<float, 4> r{};
    for (int row = 0; row < 4; ++row) {
        r[row] = (*this)(row, 0) * p.x + (*this)(row, 1) * p.y + (*this)(row, 2) * p.z + (*this)(row, 3);
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    auto h = MultiplyHomogeneous(p);
    // A point with w at or near zero would divide by zero, so a tiny divisor stands in.
    float w = std::fabs(h[3]) > 1e-12f ? h[3] : 1e-12f;
    return {h[0] / w, h[1] / w, h[2] / w};
}

// Drops w, which is right for matrices whose last row is 0, 0, 0, 1; use MultiplyPoint for
// projections.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    auto h = MultiplyHomogeneous(p);
    return {h[0], h[1], h[2]};
}

Vector3 Matrix4x4::InverseMultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    // The 3x3 part's inverse by cofactors, applied to p less the translation.
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // Same limit as inverse(), so both treat the same transforms as flat.
    if (std::fabs(det) < 1e-20f) return p;
    const float c10 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
    const float c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
    const float c12 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    const float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    const float c21 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
    const float c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    // The translation was applied last, so it comes off first. With scale 2 and translation (10,
    // 0, 0), p = (14, 0, 0) gives d.x = 4, c00 = 4 and det = 8, hence x = 4 * 4 / 8 = 2.
    const Vector3 d{p.x - a(0, 3), p.y - a(1, 3), p.z - a(2, 3)};
    const float inv = 1.0f / det;
    return {(c00 * d.x + c10 * d.y + c20 * d.z) * inv, (c01 * d.x + c11 * d.y + c21 * d.z) * inv,
            (c02 * d.x + c12 * d.y + c22 * d.z) * inv};
}

// Leaves the translation out, as suits directions and offsets. Scale still applies, so a unit
// vector may not stay one.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

}  // namespace rp
