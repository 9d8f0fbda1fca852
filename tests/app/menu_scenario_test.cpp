/*
 * Starts the game at its main menu, feeds it scripted taps and judges the run by what it leaves
 * behind: the trace, the log and the stored preferences. All of these lie in a temporary folder,
 * so the run begins without earlier settings.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/PreferenceKeys.h"
#include "platform/app/DebugLog.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/app/GameProcess.h"
#include "tests/app/TraceLines.h"

namespace rp {
namespace {

using test::ReadAll;
using test::RunGame;
using test::RunResult;
using test::TempDir;
using test::TraceLinesOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The main menu played by the real binary with taps at screen points, so the buttons are where
// the player sees them.
TEST(MenuScenario, TheMenusButtonsAnswerTapsWhereTheyAreDrawn) {
    TempDir dir;
    auto path = [&dir](const char* name) { return (dir.path() / name).string(); };
    RunResult r = RunGame(dir, {"--headless", "--scene", "MainMenu", "--fixed-dt", "0.05", "--seconds", "10", "--prefs",
                                path("prefs.db"), "--trace", path("run.jsonl"), "--log", path("run.log"),
                                "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/main_menu_taps.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::vector<std::string> seen;
    for (const auto& line : TraceLinesOf(path("run.jsonl"), "menu")) {
        seen.push_back(line["menu"].get<std::string>() + " " + line["action"].get<std::string>());
    }
    // The list must match in full and in order, so a stray or doubled tap fails too. "MainMenu
    // settings" is the button's answer and "SettingsMenu opened" its effect.
    EXPECT_THAT(seen, ElementsAre("MainMenu opened", "MainMenu rate_us", "MainMenu settings", "SettingsMenu opened",
                                  "SettingsMenu sfx_off", "SettingsMenu closed"));
    EXPECT_THAT(ReadAll(path("run.log")), HasSubstr("Open address https://store.ridgeport.example/games/ridgeport"));
    DebugLog log(DebugLogSettings{false, {}, true});
    PreferenceStore stored(path("prefs.db"), log);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(stored.GetInt(PrefKey::SFX_On, -1), 0);
    // No level is played in this run, so the entry for level 0 comes from starting the game.
    EXPECT_EQ(stored.GetInt(PrefKey::LevelCompletedStory(0), -1), 1);
}

}  // namespace
}  // namespace rp
