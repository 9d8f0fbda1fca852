#pragma once

#include <cstdint>

namespace rp {

/// Ballistic figures of a gun model. Only damage and fireRate take part in play: there is no
/// ammunition count and no reload.
struct GunSpecs {
    std::int32_t damage = 0;  ///< hit points taken per shot
    float magazine = 0.0f;
    float totalBullets = 0.0f;
    std::int32_t range = 0;
    float fireRate = 0.0f;  ///< seconds between two shots while the trigger is held
};

}  // namespace rp
