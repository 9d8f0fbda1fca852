#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UiShape.h"

namespace rp {

class Font;

/// One vertex of the UI batch. Positions are screen pixels from the bottom-left corner; `local`
/// and `half` give the fragment shader the point's place in its shape, in pixels.
struct UiVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;      ///< font atlas coordinates for glyphs
    float lx = 0, ly = 0;    ///< offset from the shape's centre
    float hx = 0, hy = 0;    ///< half size of the shape
    float radius = 0;        ///< corner radius
    float thickness = 0;     ///< ring width
    float kind = 0;          ///< a ShapeKind
    std::uint32_t rgba = 0;  ///< colour, 8 bits a channel, red in the lowest byte
};

/// Triangles of one canvas, built on the CPU each frame; the renderer uploads them as they are.
/// Headless runs build it too, so layout and batching cost can be measured without a GPU.
class UiMesh {
public:
    /// Fonts for text; a mesh without them draws no glyphs.
    const Font* regular = nullptr;
    const Font* bold = nullptr;
    float pixelsPerUnit = 1.0f;  ///< the canvas's scale factor

    std::vector<UiVertex> vertices;
    /// The quads that show a texture, in draw order: each is six vertices from `firstVertex`,
    /// drawn with its own texture bound.
    struct TexturedQuad {
        std::size_t firstVertex = 0;
        std::uint32_t texture = 0;  ///< GL texture name
    };
    std::vector<TexturedQuad> texturedQuads;

    void Clear() {
        vertices.clear();
        texturedQuads.clear();
    }
    static std::uint32_t Pack(const Color& c);
    /// A quad covering `visible` (pixels) of a shape whose full extent is `shape`: fills cut the
    /// quad while the shape stays where it was, so a half-filled rounded bar keeps its corners.
    void AddShape(const Rect& shape, const Rect& visible, ShapeKind kind, float radius, float thickness,
                  const Color& color);
    /// A glyph quad with atlas coordinates.
    void AddGlyph(const Rect& pixels, Vector2 uv0, Vector2 uv1, bool boldFace, const Color& color);
    /// A quad showing all of GL texture `texture` (rows bottom-up), tinted by `color`.
    void AddTexture(const Rect& pixels, std::uint32_t texture, const Color& color);
    /// A flat triangle, for icons drawn from paths.
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& color);
};

}  // namespace rp
