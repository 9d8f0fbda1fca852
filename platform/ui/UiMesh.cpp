/*
 * Appends shapes, glyphs, textures and triangles to one vertex list, so call order is draw order.
 * Each vertex carries its kind and what that kind needs, which lets one shader draw them mixed;
 * textures are also noted in texturedQuads, because each needs its own binding. Fully transparent
 * input adds no vertices.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace rp {

std::uint32_t UiMesh::Pack(const Color& c) {
    // Clamped first, since an out-of-range channel would spill into its neighbours' bits. Orange
    // (1, 0.65, 0, 1) gives 255, 166, 0 and 255, packed as 0xFF00A6FF.
    auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

void UiMesh::AddShape(const Rect& shape, const Rect& visible, ShapeKind kind, float radius, float thickness,
                      const Color& color) {
    if (visible.width <= 0 || visible.height <= 0 || color.a <= 0.0f) return;
    Vector2 centre = shape.center();
    Vector2 half{shape.width * 0.5f, shape.height * 0.5f};
    std::uint32_t rgba = Pack(color);
    auto vertex = [&](float x, float y) {
        UiVertex v;
        v.x = x;
        v.y = y;
        // Offsets are taken from the centre of the whole shape, not of the visible part, so
        // cutting the quad does not move the outline the shader computes.
        v.lx = x - centre.x;
        v.ly = y - centre.y;
        v.hx = half.x;
        v.hy = half.y;
        v.radius = radius;
        v.thickness = thickness;
        v.kind = static_cast<float>(kind);
        v.rgba = rgba;
        return v;
    };
    // Curved shapes fade out over their last pixel; where the quad ends at the shape's own edge,
    // grow it by that pixel so the fade is not cut off flat.
    float pad = kind == ShapeKind::Solid ? 0.0f : 1.0f;
    // A cut edge gets no pad: a rounded bar from x 10 to 110, visible up to 60, gives a quad from
    // 9 to 60, soft on the left and straight at the cut.
    float x0 = visible.x <= shape.x ? visible.x - pad : visible.x;
    float y0 = visible.y <= shape.y ? visible.y - pad : visible.y;
    float x1 = visible.xMax() >= shape.xMax() ? visible.xMax() + pad : visible.xMax();
    float y1 = visible.yMax() >= shape.yMax() ? visible.yMax() + pad : visible.yMax();
    UiVertex a = vertex(x0, y0), b = vertex(x1, y0), c = vertex(x1, y1), d = vertex(x0, y1);
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

void UiMesh::AddGlyph(const Rect& px, Vector2 uv0, Vector2 uv1, bool boldFace, const Color& color) {
    if (color.a <= 0.0f) return;
    std::uint32_t rgba = Pack(color);
    float kind = static_cast<float>(boldFace ? ShapeKind::GlyphBold : ShapeKind::GlyphRegular);
    auto vertex = [&](float x, float y, float u, float v) {
        UiVertex out;
        out.x = x;
        out.y = y;
        out.u = u;
        out.v = v;
        out.kind = kind;
        out.rgba = rgba;
        return out;
    };
    // The atlas rows run top to bottom, screen y runs bottom to top.
    UiVertex a = vertex(px.x, px.y, uv0.x, uv1.y), b = vertex(px.xMax(), px.y, uv1.x, uv1.y),
             c = vertex(px.xMax(), px.yMax(), uv1.x, uv0.y), d = vertex(px.x, px.yMax(), uv0.x, uv0.y);
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

void UiMesh::AddTexture(const Rect& px, std::uint32_t texture, const Color& color) {
    if (texture == 0 || px.width <= 0 || px.height <= 0 || color.a <= 0.0f) return;
    std::uint32_t rgba = Pack(color);
    auto vertex = [&](float x, float y, float u, float v) {
        UiVertex out;
        out.x = x;
        out.y = y;
        out.u = u;
        out.v = v;
        out.kind = static_cast<float>(ShapeKind::Texture);
        out.rgba = rgba;
        return out;
    };
    // Recorded before the vertices go in, so the index is that of the quad's first vertex. The
    // quad must stay six vertices long, as DrawMesh counts on it.
    texturedQuads.push_back({vertices.size(), texture});
    // Here v grows upward with y, unlike in AddGlyph, because these textures hold their bottom row
    // first.
    UiVertex a = vertex(px.x, px.y, 0, 0), b = vertex(px.xMax(), px.y, 1, 0), c = vertex(px.xMax(), px.yMax(), 1, 1),
             d = vertex(px.x, px.yMax(), 0, 1);
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

void UiMesh::AddTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& color) {
    if (color.a <= 0.0f) return;
    std::uint32_t rgba = Pack(color);
    for (Vector2 p : {a, b, c}) {
        UiVertex v;
        v.x = p.x;
        v.y = p.y;
        // Solid shapes test against their own box; a huge box keeps path triangles whole.
        v.hx = 1e9f;
        v.hy = 1e9f;
        v.kind = static_cast<float>(ShapeKind::Solid);
        v.rgba = rgba;
        vertices.push_back(v);
    }
}

}  // namespace rp
