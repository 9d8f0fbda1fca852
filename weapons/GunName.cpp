/*
 * Converts guns to and from their catalogue names through one table indexed by the enum value.
 */
#include "weapons/GunName.h"

#include <array>

namespace rp {

namespace {
// The order must follow GunName's numbers: index 1 is "AK47" both ways.
constexpr std::array<std::string_view, kGunNameCount> kNames = {
    "Pistol", "AK47", "M1911", "Scar", "HMG", "SMG", "PDR", "AMRIFLE",
    "Carbine", "Shotgun", "Sniper", "M4", "MP5", "Minigun", "Slugger",
};
}  // namespace

std::string_view ToString(GunName name) {
    auto i = static_cast<std::size_t>(name);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<GunName> GunNameFromString(std::string_view text) {
    // The match is exact, so "ak47" is not found.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == text) return static_cast<GunName>(i);
    }
    return std::nullopt;
}

}  // namespace rp
