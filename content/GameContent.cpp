#include "content/GameContent.h"

#include "content/city/CityGenerator.h"
#include "content/city/CitySettingsFile.h"
#include "content/prefabs/GunModels.h"
#include "packages/ads/AdSettings.h"
#include "player/CharacterCatalog.h"
#include "weapons/GunCatalog.h"

namespace rp {

GameContentLoad LoadGameContent(const std::string& dataDirectory, std::uint64_t seed) {
    GameContentLoad result;
    CitySettingsLoad city = CitySettingsFile::Load(dataDirectory + "/city.json");
    if (!city.settings) {
        result.error = city.error;
        return result;
    }
    CharacterCatalogLoad characters = CharacterCatalog::Load(dataDirectory + "/" + CharacterCatalog::kFileName);
    if (!characters.characters) {
        result.error = characters.error;
        return result;
    }
    GunCatalogLoad guns = GunCatalog::Load(dataDirectory + "/" + GunCatalog::kFileName);
    if (!guns.guns) {
        result.error = guns.error;
        return result;
    }
    AdSettingsLoad ads = AdSettingsFile::Load(dataDirectory + "/" + AdSettingsFile::kFileName);
    if (!ads.settings) {
        result.error = ads.error;
        return result;
    }
    PhoneCallTimesLoad phone = PhoneCallTimesFile::Load(dataDirectory + "/" + PhoneCallTimesFile::kFileName);
    if (!phone.times) {
        result.error = phone.error;
        return result;
    }
    for (const std::shared_ptr<GunInfo>& gun : *guns.guns) gun->model = GunModels::Make(*gun);
    city.settings->seed = seed;
    GameContent content;
    content.city = CityGenerator::Generate(*city.settings);
    content.characters = std::move(*characters.characters);
    content.guns = std::move(*guns.guns);
    content.ads = std::move(*ads.settings);
    content.phone = *phone.times;
    result.content = std::move(content);
    return result;
}

}  // namespace rp
