#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/StoryLevel.h"

namespace rp {

struct CityLayout;

/// The outcome of reading story levels: the levels, or one line naming the file, line and problem.
struct StoryLevelsLoad {
    std::optional<std::vector<StoryLevel>> levels;
    std::string error;
};

/// The story's scripted levels: story/level_1.json, level_2.json and on, each placed on the city
/// by the named spots its layout gives (so a level fits the city of any seed).
namespace StoryLevelFile {

inline constexpr const char* kFolder = "story";

/// Every level file under `dataDirectory`/story, from level_1.json up to the first number missing.
[[nodiscard]] StoryLevelsLoad LoadAll(const std::string& dataDirectory, const CityLayout& city);
/// One level from `text`; `number` is the level the file must be.
[[nodiscard]] StoryLevelsLoad Parse(const std::string& text, const std::string& sourceName, int number,
                                    const CityLayout& city);

}  // namespace StoryLevelFile
}  // namespace rp
