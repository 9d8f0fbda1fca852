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

// A first start played by the real binary with taps and the on-screen stick only: consent, the
// main menu, buying and selecting the second character, story mode's level 1 played to its
// mission complete, and "Next" into level 2.
TEST(FrontOfGameScenario, AFirstStartByTouchBuysACharacterAndPlaysLevelOneIntoLevelTwo) {
    TempDir dir;
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    constexpr int kGranted = 2000, kDanaPrice = 1500, kLevelOneReward = 200;
    DebugLog quiet(DebugLogSettings{false, {}, true});
    PreferenceStore(path("prefs.db"), quiet).SetInt(PrefKey::Cash, kGranted);
    // Small and 16:9, so the taps land where the reference layout draws the buttons.
    RunResult r =
        RunGame(dir, {"--headless", "--seed", "1", "--fixed-dt", "0.05", "--seconds", "80", "--window-size", "480x270",
                      "--prefs", path("prefs.db"), "--trace", path("run.jsonl"), "--log", path("run.log"),
                      "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/front_of_game_taps.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    // Each step is looked for only after the one before it, and must match all its fields.
    const nlohmann::json steps[] = {
        {{"type", "consent"}, {"answer", "accept"}},
        {{"type", "menu"}, {"menu", "MainMenu"}, {"action", "play"}},
        {{"type", "character_selected"}, {"id", 1}, {"locked", true}},
        {{"type", "character_bought"}, {"id", 1}, {"price", kDanaPrice}, {"cash", kGranted - kDanaPrice}},
        {{"type", "menu"}, {"menu", "ModeSelection"}, {"action", "opened"}},
        {{"type", "menu"}, {"menu", "ModeSelection"}, {"action", "story_mode"}},
        {{"type", "level_chosen"}, {"level", 0}},
        {{"type", "story_level"}, {"level", 1}},
        {{"type", "trigger_fired"}, {"level", 1}, {"trigger", "Mara"}, {"trigger_type", "Level1Civilian"}},
        {{"type", "speech"}, {"level", 1}},
        {{"type", "mission_complete"}, {"level", 1}, {"reward", kLevelOneReward}},
        {{"type", "popup_answered"}, {"title", "Mission Complete!"}, {"button", "Next"}},
        {{"type", "story_level"}, {"level", 2}},
        {{"type", "popup_shown"}, {"title", "Objective"}},
    };
    std::size_t reached = 0;
    for (const nlohmann::ordered_json& line : ReadTraceLines(path("run.jsonl"))) {
        if (reached == std::size(steps)) break;
        bool matches = true;
        for (const auto& [key, value] : steps[reached].items())
            matches = matches && line.value(key, nlohmann::json()) == value;
        if (matches) ++reached;
    }
    ASSERT_EQ(reached, std::size(steps)) << "the run stopped short of "
                                         << steps[std::min(reached, std::size(steps) - 1)].dump();

    PreferenceStore prefs(path("prefs.db"), quiet);
    EXPECT_EQ(prefs.GetInt(PrefKey::Cash, -1), kGranted - kDanaPrice + kLevelOneReward);
    EXPECT_EQ(prefs.GetInt("Dana", 0), 1) << "the bought character stays unlocked";
    EXPECT_EQ(prefs.GetInt(PrefKey::CharacterID, -1), 1);
    EXPECT_EQ(prefs.GetInt(PrefKey::LevelCompletedStory(1), 0), 1) << "level 2 is open";
    EXPECT_EQ(prefs.GetInt(PrefKey::SelectedLevelStory, -1), 1) << "level 2 is the one being played";
}

}  // namespace
}  // namespace rp
