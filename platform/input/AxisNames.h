#pragma once

#include <array>
#include <string_view>

namespace rp {

/// The virtual axes the game reads, by the names it reads them with, in this order.
inline constexpr std::array<std::string_view, 4> kAxisNames = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

}  // namespace rp
