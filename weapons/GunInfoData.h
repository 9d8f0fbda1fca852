#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "weapons/GunName.h"
#include "weapons/GunSpecs.h"

namespace rp {

/// The catalogue record of one gun model.
struct GunInfoData {
    GunName gunName = GunName::Pistol;
    GunSpecs specs;
    std::int32_t price_coins = 0;  ///< price in game cash
    float price_usd = 0.0f;
    std::string productID;  ///< store product identifier, a setting
    bool isLocked = false;
    bool isEquiped = false;
    bool isSelected = false;
    std::vector<std::int32_t> unlockTextureList;
    std::int32_t selectedTextureID = 0;
    std::int32_t gunIndex = 0;  ///< position in the catalogue
};

}  // namespace rp
