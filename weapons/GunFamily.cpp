/*
 * Converts gun families to and from the words in the catalogue file, using the enum value as the
 * index into one table.
 */
#include "weapons/GunFamily.h"

#include <array>

namespace rp {

namespace {
// Must keep the order of GunFamily's values, or both conversions go wrong together.
constexpr std::array<std::string_view, 4> kNames = {"pistol", "rifle", "shotgun", "heavy"};
}  // namespace

std::string_view ToString(GunFamily family) {
    auto i = static_cast<std::size_t>(family);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<GunFamily> GunFamilyFromString(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == text) return static_cast<GunFamily>(i);
    }
    return std::nullopt;
}

}  // namespace rp
