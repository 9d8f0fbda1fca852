#pragma once

#include <cstdint>
#include <string_view>

namespace rp {

/// The id of an animator parameter or state name (32-bit FNV-1a). Game code hashes its names
/// once and passes the ids every frame; constexpr so the hashes can be constants.
constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace rp
