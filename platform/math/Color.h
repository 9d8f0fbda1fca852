/*
 * Holds a float RGBA colour and the ways to make and mix one. Text goes through FromHex into bytes
 * and then through FromRGBA8 into fractions, while the operators and Lerp return new colours and
 * leave their operands as they were. No step converts between colour spaces.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/Hex.h"

namespace rp {

/// Linear RGBA colour with components from 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    // The arithmetic operators do not clamp, so results can leave 0..1. Alpha is scaled with the
    // other channels: white() * 0.5f is also half transparent, and WithAlpha puts a chosen alpha
    // back.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    static Color Lerp(const Color& x, const Color& y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color FromRGBA8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// "#rrggbb" or "#rrggbbaa", either case; nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text) {
        // Both accepted lengths are odd, so the digits after the '#' come in pairs and text[i + 1]
        // below stays in range.
        if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
        std::uint8_t bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 1; i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // i runs 1, 3, 5 and, with alpha, 7, so i / 2 gives slots 0 to 3. "#ff8000" fills 255,
            // 128, 0 and leaves the preset alpha of 255.
            bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace rp
