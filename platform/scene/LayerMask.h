#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rp {

/// A set of physics layers as bits: bit N stands for layer N.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer) { return LayerMask(1u << static_cast<unsigned>(layer)); }
    constexpr bool Contains(int layer) const { return (value >> static_cast<unsigned>(layer)) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;

    /// Layer number of a name set with SetLayerName, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    /// Back to the built-in names ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5).
    static void ResetNames();
};

}  // namespace rp
