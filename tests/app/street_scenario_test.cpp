#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/app/TraceLines.h"

namespace rp {
namespace {

using test::ReadTraceLines;
using test::RunGame;
using test::RunResult;
using test::TempDir;

// The street played by the real binary: a passer-by the player punches turns on him, runs at him
// and hits back.
TEST(StreetScenario, APunchedPedestrianChasesThePlayerAndHitsBack) {
    TempDir dir;
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    RunResult r = RunGame(dir, {"--headless", "--scene", "Street", "--fixed-dt", "0.0166667", "--seconds", "7",
                                "--prefs", path("prefs.db"), "--trace", path("run.jsonl"), "--log", path("run.log"),
                                "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/street_fight.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    std::optional<std::string> punched;
    bool chased = false, hitBack = false;
    for (const nlohmann::ordered_json& line : ReadTraceLines(path("run.jsonl"))) {
        const std::string type = line["type"];
        if (!punched && type == "melee_hit" && line["attacker"].get<std::string>().starts_with("Player") &&
            line["target"].get<std::string>().starts_with("Pedestrian")) {
            punched = line["target"];
        } else if (punched && type == "ai_state" && line["name"] == *punched && line["to"] == "Chase") {
            chased = true;
        } else if (chased && type == "melee_hit" && line["attacker"] == *punched) {
            hitBack = true;
        }
    }
    ASSERT_TRUE(punched) << "the player's fist lands on a pedestrian";
    EXPECT_TRUE(chased) << *punched << " goes after the player";
    EXPECT_TRUE(hitBack) << *punched << " reaches him and hits back";
}

}  // namespace
}  // namespace rp
