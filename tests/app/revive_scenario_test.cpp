/*
 * Plays a fall in the street through the game itself and reads back from its trace what came of
 * it, once with advertisements that fill and once with none. The fixture seeds the preferences
 * first, then runs the game on them with an input script and returns the trace. Each test walks
 * those lines once, in order, and some of its flags need an earlier one to be set, so a step that
 * comes too soon does not count.
 */
#include <optional>
#include <string>
#include <vector>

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

// A player who has answered the consent before goes straight into the street, where a punched
// passer-by beats him down in about 9 s.
class FallInTheStreet : public ::testing::Test {
protected:
    // The store is a local, so it is gone before Play starts the game on the same file.
    void SetUp() override {
        DebugLog log(DebugLogSettings{false, {}, true});
        PreferenceStore store(Path("prefs.db"), log);
        store.SetString(PrefKey::FirstTime, "False");
        store.SetString(PrefKey::Consent, "True");
    }
    std::string Path(const char* name) const { return (dir.path() / name).string(); }
    std::vector<nlohmann::ordered_json> Play(const char* script, const char* seconds, const char* ads) const {
        RunResult r =
            RunGame(dir, {"--headless", "--scene", "Street", "--fixed-dt", "0.0166667", "--seconds", seconds, "--ads",
                          ads, "--prefs", Path("prefs.db"), "--trace", Path("run.jsonl"), "--input-script",
                          std::string(RIDGEPORT_SOURCE_DIR "/tests/app/scripts/") + script});
        // ASSERT_EQ needs a function that returns void, so a bad exit code is recorded here and
        // the trace is still read.
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return ReadTraceLines(Path("run.jsonl"));
    }
    TempDir dir;
};

bool IsMenu(const nlohmann::ordered_json& line, const char* menu, const char* action) {
    return line["type"] == "menu" && line["menu"] == menu && line["action"] == action;
}

TEST_F(FallInTheStreet, WatchingTheRewardedVideoRevivesThePlayerWithFullHealthWhereHeFell) {
    const auto lines = Play("street_revive.txt", "16", "fill");
    std::optional<nlohmann::ordered_json> beforeFall, afterRevive;
    float fullHealth = -1;
    bool offered = false, watched = false, paid = false, revived = false, deathMenu = false;
    for (const auto& line : lines) {
        const std::string type = line["type"];
        // A negative value means no state line has been read yet; the first one, before any fight,
        // sets the health that the revive must restore.
        if (type == "state" && fullHealth < 0) fullHealth = line["health"].get<float>();
        // Overwritten until the offer comes, which leaves the last state line before it as the
        // place of the fall.
        if (type == "state" && !offered) beforeFall = line;
        if (type == "revive_offered") offered = true;
        if (offered && type == "ad_show" && line["format"] == "rewarded") watched = true;
        if (watched && type == "reward") paid = line["paid"] == true;
        // Copies paid rather than setting true, so a revive that no paid reward came before leaves
        // this false.
        if (type == "player_revived") revived = paid;
        if (revived && !afterRevive && type == "state") afterRevive = line;
        if (!revived && IsMenu(line, "PlayerDeathMenu", "opened")) deathMenu = true;
    }
    ASSERT_TRUE(offered) << "the fall offers the revive";
    EXPECT_TRUE(watched) << "Revive and the box's watch button show the rewarded video";
    EXPECT_TRUE(paid) << "the countdown ran out and paid";
    ASSERT_TRUE(revived) << "the reward revives the player";
    EXPECT_FALSE(deathMenu) << "no death menu before the revive";
    ASSERT_TRUE(beforeFall && afterRevive);
    EXPECT_EQ((*afterRevive)["health"].get<float>(), fullHealth);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR((*afterRevive)["position"][axis].get<float>(), (*beforeFall)["position"][axis].get<float>(), 0.05f)
            << "axis " << axis;
}

// With no advertisement to pay for a revive, the fall must lead to the death menu, and its restart
// to a second load of the scene.
TEST_F(FallInTheStreet, WithoutAdvertisementsTheDeathMenuOffersNoReviveAndRestartReloadsTheStreet) {
    const auto lines = Play("street_restart.txt", "15", "none");
    int streetLoads = 0;
    bool offered = false, deathMenu = false, restarted = false, reloaded = false;
    for (const auto& line : lines) {
        const std::string type = line["type"];
        if (type == "revive_offered") offered = true;
        if (IsMenu(line, "PlayerDeathMenu", "opened")) deathMenu = true;
        if (deathMenu && IsMenu(line, "PlayerDeathMenu", "restart")) restarted = true;
        if (type == "scene_loaded" && line["scene"] == "Street") {
            ++streetLoads;
            // The load at the start finds restarted still false; the load after the tap finds it
            // true, which makes two loads in all.
            reloaded = restarted;
        }
    }
    EXPECT_FALSE(offered);
    ASSERT_TRUE(deathMenu) << "the fall brings up the death menu";
    EXPECT_TRUE(restarted) << "the script's tap lands on Restart";
    EXPECT_TRUE(reloaded) << "the street is loaded again after the restart";
    EXPECT_EQ(streetLoads, 2);
}

}  // namespace
}  // namespace rp
