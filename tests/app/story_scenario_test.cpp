#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/PreferenceKeys.h"
#include "platform/app/DebugLog.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/app/GameProcess.h"
#include "tests/app/TraceLines.h"

namespace rp {
namespace {

using test::ReadTraceLines;
using test::RunGame;
using test::RunResult;
using test::TempDir;

// Story mode's first checkpoint level played by the real binary on foot, start area to end point:
// the hostage freed on the way follows the player into the clinic's end point, and the reward
// collected there reaches the stored cash, as does the next level.
TEST(StoryScenario, AHostageLevelPlayedFromStartAreaToEndPointPaysItsReward) {
    TempDir dir;
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    constexpr int kCashBefore = 120;
    DebugLog quiet(DebugLogSettings{false, {}, true});
    {
        PreferenceStore prefs(path("prefs.db"), quiet);
        prefs.SetInt(PrefKey::GameMode, 1);
        prefs.SetInt(PrefKey::Cash, kCashBefore);
    }
    // A small surface: the run is long, and what it checks is what happens, not how it looks.
    RunResult r =
        RunGame(dir, {"--headless", "--scene", "Gameplay", "--fixed-dt", "0.0166667", "--seconds", "36",
                      "--window-size", "480x270", "--prefs", path("prefs.db"), "--trace", path("run.jsonl"), "--log",
                      path("run.log"), "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/story_hostage.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    // Each step is looked for only after the one before it.
    const char* steps[] = {"mission_started", "checkpoint_completed", "hostage_freed", "mission_completed",
                           "mission_reward_paid"};
    std::size_t reached = 0;
    std::optional<int> paid, added;
    for (const nlohmann::ordered_json& line : ReadTraceLines(path("run.jsonl"))) {
        const std::string type = line["type"];
        if (reached < std::size(steps) && type == steps[reached]) {
            if (type != "hostage_freed") {
                EXPECT_EQ(line["level"], 1) << type;
            }
            if (type == "mission_reward_paid") paid = line["amount"].get<int>();
            ++reached;
        } else if (paid && !added && type == "cash_added") {
            added = line["amount"].get<int>();
        }
    }
    ASSERT_EQ(reached, std::size(steps)) << "the level stopped short of "
                                         << steps[std::min(reached, std::size(steps) - 1)];
    EXPECT_EQ(paid, 300);
    EXPECT_EQ(added, paid);
    PreferenceStore prefs(path("prefs.db"), quiet);
    EXPECT_EQ(prefs.GetInt(PrefKey::Cash, -1), kCashBefore + *paid);
    EXPECT_EQ(prefs.GetInt(PrefKey::levelIndex, -1), 1) << "the next level is stored";
}

}  // namespace
}  // namespace rp
