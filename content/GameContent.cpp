#include "content/GameContent.h"

#include "content/city/CityGenerator.h"
#include "content/city/CitySettingsFile.h"
#include "player/CharacterCatalog.h"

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
    city.settings->seed = seed;
    GameContent content;
    content.city = CityGenerator::Generate(*city.settings);
    content.characters = std::move(*characters.characters);
    result.content = std::move(content);
    return result;
}

}  // namespace rp
