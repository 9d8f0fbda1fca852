/*
 * Turns a label's string into placed glyph quads. BuildMesh scales the font size to pixels and
 * calls Layout, which takes the coloured runs, breaks them into lines and aligns the block in the
 * rect; BuildMesh then adds a quad for each glyph except spaces. Until Layout's last pass, glyph
 * positions are relative to their line, so moving a word to a new line is a plain shift.
 */
#include "platform/ui/Text.h"

#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

namespace rp {

std::vector<TextRun> Text::runs() const {
    if (!richText) return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, color}};
    return ParseColorMarkup(text_, color);
}

std::vector<Text::PlacedGlyph> Text::Layout(const Font& font, const Rect& rect, float pixelSize) const {
    struct Line {
        std::vector<PlacedGlyph> glyphs;  // pen x relative to the line start
        float width = 0;
    };
    std::vector<Line> lines(1);
    auto breakLine = [&]() { lines.emplace_back(); };

    for (const TextRun& run : runs()) {
        for (std::size_t i = 0; i < run.text.size();) {
            // Moves i past the character it reads, which is why the loop header has no step.
            char32_t cp = Font::NextCodepoint(run.text, i);
            if (cp == U'\n') {
                breakLine();
                continue;
            }
            Line& line = lines.back();
            float advance = font.Advance(cp, pixelSize);
            // Spaces do not trigger a break and may overhang the right edge.
            if (wrap && cp != U' ' && line.width + advance > rect.width && !line.glyphs.empty()) {
                // Move the last word to a new line, dropping the space before it.
                std::size_t space = line.glyphs.size();
                while (space > 0 && line.glyphs[space - 1].codepoint != U' ') --space;
                // Zero means the line holds no space: a single word wider than the rect stays in
                // one piece and overflows.
                if (space > 0) {
                    Line next;
                    // With advances of 10 and a rect 45 wide, the d of "ab cd" would end at 50.
                    // Here space is 3 and shift 30, so c moves to 0 on the new line, the old line
                    // keeps "ab" at width 20, and d follows at 10.
                    float shift = space < line.glyphs.size() ? line.glyphs[space].pen.x : 0.0f;
                    for (std::size_t k = space; k < line.glyphs.size(); ++k) {
                        PlacedGlyph g = line.glyphs[k];
                        g.pen.x -= shift;
                        next.glyphs.push_back(g);
                    }
                    next.width = line.width - shift;
                    line.glyphs.resize(space - 1);
                    line.width = line.glyphs.empty()
                                     ? 0.0f
                                     : line.glyphs.back().pen.x + font.Advance(line.glyphs.back().codepoint, pixelSize);
                    lines.push_back(std::move(next));
                }
            }
            // Fetched again because a wrap may have added a line, which changes the last one and
            // can invalidate the earlier reference.
            Line& target = lines.back();
            target.glyphs.push_back({cp, {target.width, 0}, run.color});
            target.width += advance;
        }
    }

    float lineHeight = font.lineHeight(pixelSize) * lineSpacing;
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Relies on TextAnchor listing three columns per row from the top: MiddleRight is 5, giving
    // column 2 and row 1.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.y + blockHeight;

    std::vector<PlacedGlyph> out;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = column == 0 ? rect.x : column == 1 ? rect.center().x - line.width * 0.5f : rect.xMax() - line.width;
        // Pixel y grows upwards, so later lines and the drop from line top to baseline are
        // subtracted.
        float baseline = top - lineHeight * static_cast<float>(li) - font.ascent(pixelSize);
        for (const PlacedGlyph& g : line.glyphs) out.push_back({g.codepoint, {x + g.pen.x, baseline}, g.color});
    }
    return out;
}

void Text::BuildMesh(UiMesh& mesh) const {
    const Font* font = bold && mesh.bold ? mesh.bold : mesh.regular;
    const RectTransform* rt = rectTransform();
    if (!font || !rt || text_.empty()) return;
    Rect px = rt->pixelRect();
    Vector2 units = rt->size();
    float pixelsPerUnit = units.y != 0 ? px.height / units.y : mesh.pixelsPerUnit;
    // The runs already carry the label's colour, so drawColor() here would multiply it in twice.
    Color mul = tint();
    mul.a *= groupAlpha();
    for (const PlacedGlyph& g : Layout(*font, px, fontSize * pixelsPerUnit)) {
        if (g.codepoint == U' ') continue;
        GlyphQuad q = font->Glyph(g.codepoint, fontSize * pixelsPerUnit);
        Rect box{g.pen.x + q.box.x, g.pen.y + q.box.y, q.box.width, q.box.height};
        mesh.AddGlyph(box, q.uv0, q.uv1, font == mesh.bold, g.color * mul);
    }
}

}  // namespace rp
