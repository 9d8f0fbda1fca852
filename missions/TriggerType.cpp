/*
 * Translates trigger kinds to and from their spelled names through one table indexed by the enum's
 * value. Both directions read it, so they cannot disagree.
 */
#include "missions/TriggerType.h"

#include <array>

namespace rp {

namespace {
// The order must follow the enum: entry 4, "level_3", names value 4. A list that is too short
// still compiles and leaves empty names at its end.
constexpr std::array<std::string_view, kTriggerTypeCount> kNames = {
    "Level1Civilian",
    "Level2EnemiesArea",
    "Level2pickup",
    "level_2_finsih_point",
    "level_3",
    "level_3_finish_point",
    "level_3_final",
    "level_4",
    "level_4_pickup",
    "level_4_done",
    "level_5",
    "level_5_pickup",
    "level_5_done",
    "level_6",
    "level_6_pickup",
    "level_6_attack",
    "level_6_finish",
    "level_7_start",
    "level_7_pickup",
    "level_7_done",
    "Level_8",
    "Level_8_pickup",
    "level_8_final",
    "level_9",
    "level_9_pick",
    "level_9_drop",
    "level_9_finish",
    "level_10",
    "level_10_final_postion",
    "level_10_2nd_postion",
    "non",
};
}  // namespace

std::string_view TriggerTypeName(TriggerType type) {
    // A negative value turns into a huge index, so one bound check covers both ends.
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view("unknown");
}

// Matching is exact, including case: "Level_8" gives value 20, "level_8" nothing.
std::optional<TriggerType> TriggerTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<TriggerType>(i);
    return std::nullopt;
}

}  // namespace rp
