/*
 * Bakes a TrueType face into a one-channel atlas with stb_truetype, then serves glyph quads and
 * text widths from the baked table. Load must succeed before the metrics mean anything, since they
 * all scale from the baked size. Text is decoded one code point at a time.
 */
#include "platform/ui/Font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace rp {

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error, float bakePixels) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font file '" + path + "'";
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        error = "'" + path + "' is not a TrueType font";
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->bakePixels_ = bakePixels;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, bakePixels);
    font->ascent_ = static_cast<float>(ascent) * scale;
    // The font's descent is normally negative, below the baseline, so subtracting it adds to the
    // height.
    font->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    std::vector<stbtt_bakedchar> chars(kCount);
    // Grow the atlas until every glyph fits; 512 is enough for the usual bake size.
    for (int size = 256; size <= 4096; size *= 2) {
        font->atlas_.assign(static_cast<std::size_t>(size) * size, 0);
        int rows = stbtt_BakeFontBitmap(data.data(), 0, bakePixels, font->atlas_.data(), size, size, kFirst, kCount,
                                        chars.data());
        // A positive result means all glyphs fitted; otherwise the atlas is cleared and baked
        // again at twice the side.
        if (rows > 0) {
            font->atlasSize_ = size;
            break;
        }
    }
    // Still 0 only when even the 4096 atlas was too small.
    if (font->atlasSize_ == 0) {
        error = "the glyphs of '" + path + "' do not fit in a font atlas";
        return nullptr;
    }
    for (const stbtt_bakedchar& c : chars) {
        font->baked_.push_back({static_cast<float>(c.x0), static_cast<float>(c.y0), static_cast<float>(c.x1),
                                static_cast<float>(c.y1), c.xoff, c.yoff, c.xadvance});
    }
    return font;
}

GlyphQuad Font::Glyph(char32_t codepoint, float size) const {
    // Keeps the table index below within 0 to kCount - 1.
    if (codepoint < static_cast<char32_t>(kFirst) || codepoint >= static_cast<char32_t>(kFirst + kCount))
        codepoint = U'?';
    const Baked& b = baked_[codepoint - kFirst];
    float k = size / bakePixels_;
    float inv = 1.0f / static_cast<float>(atlasSize_);
    GlyphQuad q;
    float w = (b.x1 - b.x0) * k;
    float h = (b.y1 - b.y0) * k;
    // The baker's offsets point down from the baseline; ours point up.
    float top = -b.yoff * k;
    // At half the baked size, a glyph 30 pixels high with yoff -30 gets top 15 and height 15, so
    // its box starts at 0, on the baseline.
    q.box = {b.xoff * k, top - h, w, h};
    q.uv0 = {b.x0 * inv, b.y0 * inv};
    q.uv1 = {b.x1 * inv, b.y1 * inv};
    q.advance = b.xadvance * k;
    return q;
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
    float w = 0;
    for (std::size_t i = 0; i < utf8.size();) w += Advance(NextCodepoint(utf8, i), size);
    return w;
}

char32_t Font::NextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // can't start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is caught here too, before any read past it.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload. C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
    // U+00E9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + static_cast<std::size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            // Steps over the lead byte only, so the byte that broke the sequence is decoded afresh
            // on the next call.
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace rp
