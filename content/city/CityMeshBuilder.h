#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/city/CityRect.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace rp {

class Mesh;

/// Gathers many coloured boxes and flat patches into one vertex-coloured mesh, so a district's
/// static scenery draws in a handful of calls instead of one per piece. Faces that can never be
/// seen (the undersides of things standing on the ground) are left out.
class CityMeshBuilder {
public:
    /// A flat, upward-facing patch at height `y`.
    void AddPatch(const CityRect& area, float y, const Color& colour);
    /// An axis-aligned block standing from `bottom` to `top` over `area`; no underside.
    void AddBlock(const CityRect& area, float bottom, float top, const Color& colour);
    /// The four upright sides of a block, without top or underside: window bands, fences.
    void AddWalls(const CityRect& area, float bottom, float top, const Color& colour);
    /// A box of `size` centred at `center`, turned by `rotation`; all six faces.
    void AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& size, const Color& colour);

    int vertexCount() const { return static_cast<int>(positions_.size()); }
    bool empty() const { return positions_.empty(); }
    /// The mesh of everything added so far.
    std::shared_ptr<const Mesh> Build(std::string name) const;

private:
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal,
                 const Color& colour);

    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Color> colours_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace rp
