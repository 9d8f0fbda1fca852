#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rp {

/// Catalogue identity of a gun; the numbers are the catalogue's indices.
enum class GunName : std::int32_t {
    Pistol = 0,
    AK47 = 1,
    M1911 = 2,
    Scar = 3,
    HMG = 4,
    SMG = 5,
    PDR = 6,
    AMRIFLE = 7,
    Carbine = 8,
    Shotgun = 9,
    Sniper = 10,
    M4 = 11,
    MP5 = 12,
    Minigun = 13,
    Slugger = 14,
};

inline constexpr int kGunNameCount = 15;

/// The name as the catalogue file writes it ("AK47").
std::string_view ToString(GunName name);
/// The gun called `text`, or nothing for a name the catalogue does not know.
std::optional<GunName> GunNameFromString(std::string_view text);

}  // namespace rp
