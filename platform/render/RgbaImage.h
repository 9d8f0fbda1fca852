#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace rp {

/// An 8-bit RGBA picture, rows from the top, as a screenshot reads back.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    /// The pixel at column `x`, row `y` counted from the top.
    Color Pixel(int x, int y) const {
        std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return Color::FromRGBA8(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
    /// Writes a PNG; on failure returns false and says why in `error`.
    [[nodiscard]] bool WritePng(const std::string& path, std::string& error) const;
};

}  // namespace rp
