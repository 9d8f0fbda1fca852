#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rp {

/// The broad kind of a gun: it picks the style of its model and the sound of its shot.
enum class GunFamily : std::int32_t {
    Pistol,
    Rifle,
    Shotgun,
    /// Belt-fed and anti-materiel guns: a deep, long thump.
    Heavy,
};

/// The family as the catalogue file writes it ("rifle").
std::string_view ToString(GunFamily family);
/// The family called `text`, or nothing for a word the catalogue does not know.
std::optional<GunFamily> GunFamilyFromString(std::string_view text);

}  // namespace rp
