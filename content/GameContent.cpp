/*
 * Reads the data files one by one into local results and gathers them into a single GameContent.
 * The first loader that fails ends the load with its own message and no content, so a caller sees
 * one problem at a time. The city is generated midway: after the files that stand alone, and
 * before the story and checkpoint levels, which look up their places in it.
 */
#include "content/GameContent.h"

#include "content/StoryLevelFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CitySettingsFile.h"
#include "content/prefabs/GunModels.h"
#include "packages/ads/AdSettings.h"
#include "player/CharacterCatalog.h"
#include "ui/WebLinks.h"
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
    WebLinksLoad links = WebLinksFile::Load(dataDirectory + "/" + WebLinksFile::kFileName);
    if (!links.links) {
        result.error = links.error;
        return result;
    }
    PhoneCallTimesLoad phone = PhoneCallTimesFile::Load(dataDirectory + "/" + PhoneCallTimesFile::kFileName);
    if (!phone.times) {
        result.error = phone.error;
        return result;
    }
    // The entries are shared pointers, so the models set here go along when the list is moved into
    // the content below.
    for (const std::shared_ptr<GunInfo>& gun : *guns.guns) gun->model = GunModels::Make(*gun);
    // Replaces whatever seed the settings hold, so it has to come before Generate.
    city.settings->seed = seed;
    GameContent content;
    content.city = CityGenerator::Generate(*city.settings);
    StoryLevelsLoad story = StoryLevelFile::LoadAll(dataDirectory, content.city);
    if (!story.levels) {
        result.error = story.error;
        return result;
    }
    content.storyLevels = std::move(*story.levels);
    content.characters = std::move(*characters.characters);
    content.guns = std::move(*guns.guns);
    content.ads = std::move(*ads.settings);
    content.links = std::move(*links.links);
    CheckpointLevelsLoad levels =
        CheckpointLevelsFile::Load(dataDirectory + "/" + CheckpointLevelsFile::kFileName, content.city);
    if (!levels.levels) {
        result.error = levels.error;
        return result;
    }
    content.checkpointLevels = std::move(*levels.levels);
    content.phone = *phone.times;
    // Set last, so a load that failed at any step above leaves content empty.
    result.content = std::move(content);
    return result;
}

}  // namespace rp
