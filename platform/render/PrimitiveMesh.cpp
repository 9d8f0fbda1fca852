/*
 * Generates the built-in shapes in code and hands out shared copies. Each maker fills a Builder
 * with vertices and outward normals, and the Builder settles the triangle winding from those
 * normals. Round shapes sweep a profile of rings about the Y axis, while boxes and flat shapes are
 * made of quads. The two public functions build their sets once, under a once flag, and afterwards
 * only look meshes up.
 */
#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "platform/math/Mathf.h"

namespace rp {

namespace {

struct Builder {
    std::vector<Vector3> p;
    std::vector<Vector3> n;
    std::vector<std::uint32_t> i;

    std::uint32_t Vertex(const Vector3& pos, const Vector3& normal) {
        p.push_back(pos);
        n.push_back(normal.normalized());
        return static_cast<std::uint32_t>(p.size() - 1);
    }
    /// Adds a triangle wound so that its face looks along its vertices' normals (outwards).
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
        // Callers may list corners in either direction, but the normals must already point
        // outwards, because they decide the winding.
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        i.insert(i.end(), {a, b, c});
    }
    // The corners must go round the edge in order; the quad is split along the diagonal from a to
    // c.
    void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so a Builder makes one mesh.
    std::shared_ptr<const Mesh> Finish(const char* name) {
        return Mesh::Create(name, std::move(p), std::move(i), std::move(n));
    }
};

std::shared_ptr<const Mesh> MakeBox() {
    Builder b;
    const std::array<Vector3, 6> normals{Vector3::right(), Vector3::left(),    Vector3::up(),
                                         Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& nrm : normals) {
        // Two axes across the face, then its four corners.
        Vector3 u = std::abs(nrm.y) > 0.5f ? Vector3::right() : Vector3::up();
        Vector3 v = Vector3::Cross(nrm, u);
        Vector3 c = nrm * 0.5f;
        // Each face has its own four vertices, 24 in all, because a corner shared between faces
        // could hold only one normal and the edges would shade as if rounded.
        std::uint32_t a = b.Vertex(c - u * 0.5f - v * 0.5f, nrm);
        std::uint32_t q = b.Vertex(c + u * 0.5f - v * 0.5f, nrm);
        std::uint32_t r = b.Vertex(c + u * 0.5f + v * 0.5f, nrm);
        std::uint32_t s = b.Vertex(c - u * 0.5f + v * 0.5f, nrm);
        b.QuadFace(a, q, r, s);
    }
    return b.Finish("Box");
}

/// A surface of revolution about Y from a profile of (radius, height, normal-in-profile) rings.
void Lathe(Builder& b, const std::vector<std::array<float, 4>>& rings, int segments) {
    std::uint32_t first = static_cast<std::uint32_t>(b.p.size());
    for (const auto& ring : rings) {
        // The last vertex of a ring repeats the first one's position, so at(r, s + 1) needs no
        // wrap-around. With 24 segments a ring takes 25 vertices, and at(2, 3) is first + 53.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float cx = std::cos(a);
            float sz = std::sin(a);
            b.Vertex({ring[0] * cx, ring[1], ring[0] * sz}, {ring[2] * cx, ring[3], ring[2] * sz});
        }
    }
    auto at = [&](std::size_t r, int s) {
        return first +
               static_cast<std::uint32_t>(r * static_cast<std::size_t>(segments + 1) + static_cast<std::size_t>(s));
    };
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // At a pole the whole ring falls on one point, so half of each quad would have no area
            // and a single triangle is enough. The small threshold is there because the cosine of
            // a quarter turn is not exactly zero in floats.
            if (rings[r][0] < 1e-6f) {
                b.Triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            } else if (rings[r + 1][0] < 1e-6f) {
                b.Triangle(at(r, s), at(r + 1, s), at(r, s + 1));
            } else {
                b.QuadFace(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
            }
        }
    }
}

// The rim gets vertices of its own with the cap's normal, which keeps the edge between cap and
// side sharp.
void Disc(Builder& b, float y, float radius, const Vector3& normal, int segments) {
    std::uint32_t centre = b.Vertex({0, y, 0}, normal);
    std::uint32_t first = static_cast<std::uint32_t>(b.p.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, normal);
    }
    for (int s = 0; s < segments; ++s) {
        b.Triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s + 1));
    }
}

/// Rings of a hemisphere of `radius` whose equator sits at `y0`, towards `sign` (1 up, -1 down).
std::vector<std::array<float, 4>> Dome(float radius, float y0, float sign, int stacks) {
    std::vector<std::array<float, 4>> rings;
    for (int k = 0; k <= stacks; ++k) {
        float phi = 0.5f * Mathf::PI * static_cast<float>(k) / static_cast<float>(stacks);
        float c = std::cos(phi);
        float s = std::sin(phi);
        rings.push_back({radius * c, y0 + sign * radius * s, c, sign * s});
    }
    // Rings are made from equator to pole; reversing the lower dome lets a profile run from bottom
    // to top, ready for an upper dome to follow.
    if (sign < 0.0f) std::reverse(rings.begin(), rings.end());
    return rings;
}

std::shared_ptr<const Mesh> MakeSphere(const char* name, int stacks, int segments) {
    Builder b;
    auto rings = Dome(0.5f, 0.0f, -1.0f, stacks);
    auto top = Dome(0.5f, 0.0f, 1.0f, stacks);
    // Both domes contain the equator, so the upper one's copy is skipped: 8 stacks give 9 + 8 = 17
    // rings.
    rings.insert(rings.end(), top.begin() + 1, top.end());
    Lathe(b, rings, segments);
    return b.Finish(name);
}

std::shared_ptr<const Mesh> MakeCapsule(const char* name, int stacks, int segments) {
    Builder b;
    // The equators lie at -0.5 and 0.5, and both are kept: the band between them is the straight
    // side. With the 0.5 radius domes the capsule is 2 units tall.
    auto rings = Dome(0.5f, -0.5f, -1.0f, stacks);
    auto top = Dome(0.5f, 0.5f, 1.0f, stacks);
    rings.insert(rings.end(), top.begin(), top.end());
    Lathe(b, rings, segments);
    return b.Finish(name);
}

std::shared_ptr<const Mesh> MakeCylinder(const char* name, int segments) {
    Builder b;
    Lathe(b, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, segments);
    Disc(b, 1.0f, 0.5f, Vector3::up(), segments);
    Disc(b, -1.0f, 0.5f, Vector3::down(), segments);
    return b.Finish(name);
}

std::shared_ptr<const Mesh> MakeFlat(const char* name, float half, bool facesUp) {
    Builder b;
    Vector3 n = facesUp ? Vector3::up() : Vector3::back();
    Vector3 u = Vector3::right() * half;
    Vector3 v = (facesUp ? Vector3::forward() : Vector3::up()) * half;
    // The Vertex calls may run in any order, but each returns the index of its own corner, so the
    // quad comes out right.
    b.QuadFace(b.Vertex(-u - v, n), b.Vertex(u - v, n), b.Vertex(u + v, n), b.Vertex(-u + v, n));
    return b.Finish(name);
}

}  // namespace

std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type) {
    // Built once on first use; meshes are immutable, so sharing them across engines is safe.
    static std::once_flag once;
    static std::array<std::shared_ptr<const Mesh>, 6> meshes;
    std::call_once(once, [] {
        meshes = {MakeBox(),
                  MakeCylinder("Cylinder", 24),
                  MakeCapsule("Capsule", 6, 20),
                  MakeSphere("Sphere", 8, 24),
                  MakeFlat("Plane", 5.0f, true),
                  MakeFlat("Quad", 0.5f, false)};
    });
    // The type's numeric value is the index, so the list above must follow the order of
    // PrimitiveType.
    return meshes[static_cast<std::size_t>(type)];
}

// Same dimensions as the full shapes with fewer rings and segments, so one can replace the other
// without rescaling: the sphere drops from 720 triangles to 100. Types with no coarse version
// return the full mesh.
std::shared_ptr<const Mesh> CoarsePrimitiveMesh(PrimitiveType type) {
    static std::once_flag once;
    static std::array<std::shared_ptr<const Mesh>, 3> meshes;
    std::call_once(once, [] {
        meshes = {MakeCylinder("Coarse Cylinder", 8), MakeCapsule("Coarse Capsule", 2, 8),
                  MakeSphere("Coarse Sphere", 3, 10)};
    });
    switch (type) {
        case PrimitiveType::Cylinder:
            return meshes[0];
        case PrimitiveType::Capsule:
            return meshes[1];
        case PrimitiveType::Sphere:
            return meshes[2];
        default:
            return PrimitiveMesh(type);
    }
}

}  // namespace rp
