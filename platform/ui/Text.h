#pragma once

#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextMarkup.h"

namespace rp {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A text label of the user interface, in DejaVu Sans. With rich text on, colour tags split the
/// text into coloured runs; lines break at "\n" and, when wrapping, between words.
class Text : public Graphic {
public:
    // Labels usually sit on top of the widget they name; letting pointers through to it is the
    // useful default.
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

    float fontSize = 36.0f;  ///< canvas units from the top of a line to the next line's top
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;          ///< break long lines between words to fit the rect's width
    float lineSpacing = 1.0f;  ///< multiple of the font's line height

    /// The text as coloured runs, in the label's own colour where no tag says otherwise.
    std::vector<TextRun> runs() const;

    /// One glyph placed by the layout: pen position of its baseline in pixels, and its colour.
    struct PlacedGlyph {
        char32_t codepoint;
        Vector2 pen;
        Color color;
    };
    /// Lays the text out in pixels inside `rect` with `font` at `pixelSize`.
    std::vector<PlacedGlyph> Layout(const Font& font, const Rect& rect, float pixelSize) const;

    void BuildMesh(UiMesh& mesh) const override;

private:
    std::string text_;
};

}  // namespace rp
