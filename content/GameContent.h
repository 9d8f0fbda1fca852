#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/DataDirectory.h"
#include "content/StoryLevel.h"
#include "content/city/CityLayout.h"
#include "content/prefabs/CheckpointLevelsFile.h"
#include "core/CharacterData.h"
#include "missions/PhoneCallTimes.h"
#include "packages/ads/AdSettings.h"
#include "ui/WebLinks.h"
#include "weapons/GunInfo.h"

namespace rp {

/// Everything the game reads from its data folder at start, and the city grown from it. Scene
/// builders read it; it lives as long as the run.
struct GameContent {
    CityLayout city;
    std::vector<CharacterData> characters;
    /// The gun catalogue in gunIndex order, each entry with its model.
    std::vector<std::shared_ptr<GunInfo>> guns;
    /// Ad units, network labels and the simulated networks' latency and fill.
    AdSettings ads;
    /// The story's scripted levels in level order, placed on `city`.
    std::vector<StoryLevel> storyLevels;
    /// The privacy policy and store pages the main menu opens.
    WebLinks links;
    /// Story mode's checkpoint levels, placed on this city's named spots.
    std::vector<CheckpointLevelPlan> checkpointLevels;
    /// When free play's phone rings.
    PhoneCallTimes phone;
};

/// The outcome of loading: the content, or one line naming the file, line and problem.
struct GameContentLoad {
    std::optional<GameContent> content;
    std::string error;
};

/// Reads the data files under `dataDirectory` (FindDataDirectory says which) and lays out the city
/// from `seed`.
[[nodiscard]] GameContentLoad LoadGameContent(const std::string& dataDirectory, std::uint64_t seed);

}  // namespace rp
