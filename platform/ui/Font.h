#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace rp {

/// Where one glyph goes relative to the pen (y up from the baseline) and where it sits in the atlas.
struct GlyphQuad {
    Rect box;           ///< in the units of the requested size
    Vector2 uv0, uv1;   ///< atlas corners, top-left and bottom-right
    float advance = 0;  ///< pen movement after the glyph
};

/// A TrueType face baked into a one-channel atlas (Latin-1: ASCII and the western accents).
/// Metrics scale from the baked size to any requested size.
class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// Reads and bakes the face at `path`; nullptr with `error` set when the file is missing or
    /// not a font.
    [[nodiscard]] static std::unique_ptr<Font> Load(const std::string& path, std::string& error,
                                                    float bakePixels = 48.0f);

    /// Glyph for `codepoint` at `size` units; characters outside the atlas show as '?'.
    GlyphQuad Glyph(char32_t codepoint, float size) const;
    float Advance(char32_t codepoint, float size) const { return Glyph(codepoint, size).advance; }
    float ascent(float size) const { return ascent_ * size / bakePixels_; }
    float lineHeight(float size) const { return lineHeight_ * size / bakePixels_; }
    /// Width of one line of UTF-8 text, no markup.
    float MeasureWidth(std::string_view utf8, float size) const;

    int atlasSize() const { return atlasSize_; }
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }

    /// Next code point of UTF-8 text at `i`, advancing it; malformed bytes read as U+FFFD.
    static char32_t NextCodepoint(std::string_view utf8, std::size_t& i);

private:
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // 32..255
    struct Baked {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, xadvance;
    };
    float bakePixels_ = 48.0f;
    float ascent_ = 0;
    float lineHeight_ = 0;
    int atlasSize_ = 0;
    std::vector<std::uint8_t> atlas_;
    std::vector<Baked> baked_;
};

}  // namespace rp
