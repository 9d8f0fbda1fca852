#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace rp {

/// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

/// Splits text with colour tags (`<color=red>`, `<color=#RRGGBB>`, `<color=#RRGGBBAA>`, closed by
/// `</color>`, nestable) into runs; text outside tags takes `base`. A tag that is not one of these
/// stays in the text as written, so a stray "<" in a message is never lost.
std::vector<TextRun> ParseColorMarkup(std::string_view text, const Color& base);

/// A colour by name ("red", "green", ...) or as #RRGGBB / #RRGGBBAA; nothing when unknown.
std::optional<Color> ParseMarkupColor(std::string_view value);

}  // namespace rp
