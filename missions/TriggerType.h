#pragma once

#include <optional>
#include <string_view>

namespace rp {

/// The kinds of scripted story trigger; the numbers are the ones scene data stores.
enum class TriggerType {
    Level1Civilian = 0,
    Level2EnemiesArea = 1,
    Level2pickup = 2,
    level_2_finsih_point = 3,
    level_3 = 4,
    level_3_finish_point = 5,
    level_3_final = 6,
    level_4 = 7,
    level_4_pickup = 8,
    level_4_done = 9,
    level_5 = 10,
    level_5_pickup = 11,
    level_5_done = 12,
    level_6 = 13,
    level_6_pickup = 14,
    level_6_attack = 15,
    level_6_finish = 16,
    level_7_start = 17,
    level_7_pickup = 18,
    level_7_done = 19,
    Level_8 = 20,
    Level_8_pickup = 21,
    level_8_final = 22,
    level_9 = 23,
    level_9_pick = 24,
    level_9_drop = 25,
    level_9_finish = 26,
    level_10 = 27,
    level_10_final_postion = 28,
    level_10_2nd_postion = 29,
    non = 30,
};

inline constexpr int kTriggerTypeCount = 31;

/// The kind's own name, as level files write it.
std::string_view TriggerTypeName(TriggerType type);
/// The kind called `name`, or nothing.
std::optional<TriggerType> TriggerTypeNamed(std::string_view name);

}  // namespace rp
