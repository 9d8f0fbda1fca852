/*
 * Translates between layer names and layer numbers through one table of 32 names shared by the
 * whole program, one for each bit of a mask.
 */
#include "platform/scene/LayerMask.h"

#include <array>

namespace rp {

namespace {
std::array<std::string, 32> BuiltInNames() {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

// Built on first use, so it is ready even for calls made during static initialization.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = BuiltInNames();
    return names;
}
}  // namespace

// Unnamed layers are skipped, so an empty name gives -1. If two layers share a name, the lower
// number wins.
int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

// Unknown names add no bit. "Water" and "UI" give bits 4 and 5, so 16 + 32 = 48.
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (auto n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask.value |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() { Names() = BuiltInNames(); }

}  // namespace rp
