#pragma once

#include "content/city/CityLayout.h"
#include "content/city/CitySettings.h"

namespace rp {

/// Lays out the whole city as plain data: a square grid of two-way streets with kerbside parking,
/// blocks of buildings ringed by sidewalks, one park and one plaza with stunt ramps, and every
/// marker the gameplay needs, cut into streamed districts.
class CityGenerator {
public:
    /// The layout for `settings`. Throws std::invalid_argument with the problem Validate() names
    /// when the settings are out of range; the generator never guesses a replacement city.
    static CityLayout Generate(const CitySettings& settings);
};

}  // namespace rp
