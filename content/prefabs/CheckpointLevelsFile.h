#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace rp {

struct CityLayout;

/// What a checkpoint level asks of the player once its checkpoint's enemies are down.
enum class CheckpointGoal { Fight, Item, Hostage, Vehicle };

/// A named spot of the city as a level uses it.
struct LevelSpot {
    std::string name;
    Vector3 position;
    float yaw = 0.0f;
    /// Room around it: a mission spot's own, a fixed allowance elsewhere.
    float radius = 0.0f;
};

/// One checkpoint level as its data file describes it, with the city's spots looked up.
struct CheckpointLevelPlan {
    /// 1 for the first level of the file.
    int number = 0;
    CheckpointGoal goal = CheckpointGoal::Fight;
    std::string objective;
    int reward = 0;
    LevelSpot start;
    LevelSpot checkpoint;
    int enemies = 0;
    std::string areaDialogue;
    std::string endDialogue;
    /// Where the item lies or the hostage waits (item and hostage levels).
    LevelSpot target;
    std::string itemName;
    /// Where the mission car stands: the parking bay of a mission spot (vehicle levels).
    LevelSpot vehicleBay;
    LevelSpot end;
};

/// The outcome of reading the level list: the levels, or one line naming the file, the line and
/// the problem ("checkpoint_levels.json:12: level 3: start \"RunPoint 99\" is not a spot of the
/// city").
struct CheckpointLevelsLoad {
    std::optional<std::vector<CheckpointLevelPlan>> levels;
    std::string error;
};

/// Story mode's checkpoint levels in a JSON file: {"levels": [ ... ]}, each level with "goal"
/// ("fight", "item", "hostage" or "vehicle"), "objective", "reward", "start", "checkpoint"
/// {"at", "enemies", "areaDialogue", "endDialogue"}, "end", and by its goal "item" {"name", "at"},
/// "hostage" (a spot) or "vehicle" (a mission spot, whose parking bay holds the car). Spots are
/// named as the city names them ("MissionSpot 3", "RunPoint 12"), so a level fits the city of any
/// seed. Every field its goal needs is required, any other is an error.
class CheckpointLevelsFile {
public:
    static constexpr const char* kFileName = "checkpoint_levels.json";
    /// Enemies one checkpoint may ask of the citizen pool.
    static constexpr int kMaxEnemies = 8;
    static constexpr int kMaxReward = 1000000;

    [[nodiscard]] static CheckpointLevelsLoad Load(const std::string& path, const CityLayout& city);
    /// Reads `text`; `sourceName` is the file name errors mention.
    [[nodiscard]] static CheckpointLevelsLoad Parse(const std::string& text, const std::string& sourceName,
                                                    const CityLayout& city);
};

}  // namespace rp
