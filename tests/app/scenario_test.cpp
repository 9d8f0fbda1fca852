#include <cmath>
#include <fstream>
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

// The catalogue's entry for the gun of that name, as the game reads it.
nlohmann::json CatalogueGun(const std::string& name) {
    std::ifstream in(RIDGEPORT_SOURCE_DIR "/assets/data/guns.json");
    for (const auto& gun : nlohmann::json::parse(in))
        if (gun["name"] == name) return gun;
    return nullptr;
}

// Scenarios a player would play, run by the real binary and read back through its trace.
class Scenario : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (dir.path() / name).string(); }
    std::vector<std::string> Args(std::vector<std::string> more, const char* scene = "FreeMode") const {
        std::vector<std::string> args = {"--headless", "--scene",         scene,   "--prefs",      Path("prefs.db"),
                                         "--trace",    Path("run.jsonl"), "--log", Path("run.log")};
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

// The range on the default seed: the player walks to the gun lying near the spawn, takes it, opens
// the wheel and chooses it, then holds fire at the dummy standing beyond it until he falls.
TEST_F(Scenario, TheGunFromTheStreetShootsTheDummyDeadAtItsFireRate) {
    constexpr double kFrame = 0.0166667;
    RunResult r = RunGame(dir, Args({"--fixed-dt", "0.0166667", "--seconds", "11.5", "--input-script",
                                     RIDGEPORT_SOURCE_DIR "/tests/app/scripts/shoot_the_dummy.txt"},
                                    "ShootingRange"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::string trace = Path("run.jsonl");

    std::vector<nlohmann::ordered_json> pickups = TraceLinesOf(trace, "pickup");
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0]["kind"], "gun") << pickups[0].dump();
    const std::string gun = pickups[0]["item"].get<std::string>();
    const nlohmann::json specs = CatalogueGun(gun);
    ASSERT_FALSE(specs.is_null()) << gun;
    const std::int64_t pickedAt = pickups[0]["frame"].get<std::int64_t>();

    // Taking the gun puts it in the hand; the wheel's choice of its section comes later.
    std::vector<nlohmann::ordered_json> chosen = TraceLinesOf(trace, "slot_chosen");
    ASSERT_EQ(chosen.size(), 2u);
    for (const auto& c : chosen) {
        EXPECT_EQ(c["section"], 1) << c.dump();
        EXPECT_EQ(c["gun"], gun) << c.dump();
    }
    EXPECT_EQ(chosen[0]["frame"], pickedAt);
    EXPECT_GT(chosen[1]["frame"].get<std::int64_t>(), pickedAt);

    for (const auto& state : TraceLinesOf(trace, "state")) {
        EXPECT_EQ(state["weapon"], state["frame"].get<std::int64_t>() < pickedAt ? "fists" : gun) << state.dump();
    }

    // Held fire: a shot every fire rate rounded up to whole frames, plus the frame that fired.
    std::vector<nlohmann::ordered_json> shots = TraceLinesOf(trace, "shot");
    ASSERT_GE(shots.size(), 3u);
    const auto interval = static_cast<std::int64_t>(std::ceil(specs["fireRate"].get<double>() / kFrame - 1e-3)) + 1;
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i]["frame"].get<std::int64_t>() - shots[i - 1]["frame"].get<std::int64_t>(), interval)
            << shots[i].dump();
    }
    EXPECT_TRUE(shots[0]["target"].is_null()) << "the first shot only locks: " << shots[0].dump();

    std::vector<nlohmann::ordered_json> deaths = TraceLinesOf(trace, "death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["target"], "TargetDummy");
    EXPECT_EQ(deaths[0]["source"], gun);
    const std::int64_t diedAt = deaths[0]["frame"].get<std::int64_t>();

    const std::int32_t damage = specs["damage"].get<std::int32_t>();
    std::int32_t health = 100;
    std::size_t hits = 0;
    for (const auto& d : TraceLinesOf(trace, "damage")) {
        EXPECT_EQ(d["target"], "TargetDummy") << d.dump();
        EXPECT_EQ(d["amount"], damage) << d.dump();
        EXPECT_EQ(d["health"], health -= damage) << d.dump();
        EXPECT_LE(d["frame"].get<std::int64_t>(), diedAt) << d.dump();
        ++hits;
    }
    EXPECT_EQ(hits, static_cast<std::size_t>((100 + damage - 1) / damage));
    // Shots fired on at the body hit nobody and lock nobody.
    for (const auto& s : shots) {
        const bool atTheDummy = s["target"] == "TargetDummy";
        EXPECT_EQ(atTheDummy, s["frame"].get<std::int64_t>() > shots[0]["frame"].get<std::int64_t>() &&
                                  s["frame"].get<std::int64_t>() <= diedAt)
            << s.dump();
    }
    ASSERT_GT(shots.back()["frame"].get<std::int64_t>(), diedAt) << "the burst goes on past the death";
}

}  // namespace
}  // namespace rp
