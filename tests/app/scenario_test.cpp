#include <sstream>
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

namespace fs = std::filesystem;
using test::ReadAll;
using test::RunGame;
using test::RunResult;
using test::TempDir;
using test::TraceLinesOf;
using ::testing::HasSubstr;

// Scenarios a player would play, run by the real binary and read back through its trace.
class Scenario : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (dir.path() / name).string(); }
    std::vector<std::string> Args(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--scene",         "FreeMode", "--prefs",      Path("prefs.db"),
                                         "--trace",    Path("run.jsonl"), "--log",    Path("run.log")};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    void Store(std::string_view key, int value) const {
        DebugLog log(DebugLogSettings{false, {}, true});
        PreferenceStore(Path("prefs.db"), log).SetInt(key, value);
    }
    int Stored(std::string_view key) const {
        DebugLog log(DebugLogSettings{false, {}, true});
        return PreferenceStore(Path("prefs.db"), log).GetInt(key, -1);
    }
    TempDir dir;
};

// Quarter-second frames while districts stream in: buildings arrive around a player already
// walking, and the city's ground may come late under him.
TEST_F(Scenario, SprintingSidewaysOnLongFramesEndsOnTheGround) {
    RunResult r = RunGame(dir, Args({"--fixed-dt", "0.25", "--seconds", "20", "--input-script",
                                     RIDGEPORT_SOURCE_DIR "/tests/content/scripts/sprint_right_from_spawn.txt"}));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::vector<nlohmann::ordered_json> states = TraceLinesOf(Path("run.jsonl"), "state");
    ASSERT_FALSE(states.empty());
    const nlohmann::ordered_json& last = states.back();
    ASSERT_TRUE(last["position"].is_array()) << last.dump();
    EXPECT_GT(last["position"][1].get<float>(), -0.05f) << last.dump();
    EXPECT_EQ(last["grounded"], true) << last.dump();
    for (const auto& rescue : TraceLinesOf(Path("run.jsonl"), "player_recovered"))
        EXPECT_GT(rescue["to"][1].get<float>(), -0.05f) << rescue.dump();
}

// A character since removed from the list, and a mode the game does not know: the run still has a
// player, says why, and leaves both stored values for the menus to replace.
TEST_F(Scenario, StoredValuesTheGameCannotPlayStillGiveAPlayerAndStayStored) {
    Store(PrefKey::CharacterID, 99);
    Store(PrefKey::GameMode, 5);
    RunResult r = RunGame(dir, Args({"--seconds", "2"}));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    std::vector<nlohmann::ordered_json> states = TraceLinesOf(Path("run.jsonl"), "state");
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(states.back()["position"].is_array()) << states.back().dump();
    std::string log = ReadAll(Path("run.log"));
    EXPECT_THAT(log, HasSubstr("Stored character 99"));
    EXPECT_THAT(log, HasSubstr("Stored game mode 5"));
    EXPECT_EQ(Stored(PrefKey::CharacterID), 99);
    EXPECT_EQ(Stored(PrefKey::GameMode), 5);
}

}  // namespace
}  // namespace rp
