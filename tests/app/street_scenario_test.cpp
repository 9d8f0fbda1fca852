/*
 * Runs the Street scene twice under input scripts, once for a fist fight and once for a shooting,
 * and follows one character through each trace. The first match stores that character's name or
 * marks a step as done, and later branches wait for it, so the tests check a chain of events in
 * order. The second test also compares the trace with the cash left in the preference store after
 * the game has exited.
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

// The street played by the real binary: a passer-by the player punches turns on him, runs at him
// and hits back.
TEST(StreetScenario, APunchedPedestrianChasesThePlayerAndHitsBack) {
    TempDir dir;
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    RunResult r = RunGame(dir, {"--headless", "--scene", "Street", "--fixed-dt", "0.0166667", "--seconds", "7",
                                "--prefs", path("prefs.db"), "--trace", path("run.jsonl"), "--log", path("run.log"),
                                "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/street_fight.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    // Holds the name of the first pedestrian hit. The chase and the blow back must carry the same
    // name, so another passer-by who joins in cannot satisfy the test.
    std::optional<std::string> punched;
    bool chased = false, hitBack = false;
    for (const nlohmann::ordered_json& line : ReadTraceLines(path("run.jsonl"))) {
        const std::string type = line["type"];
        if (!punched && type == "melee_hit" && line["attacker"].get<std::string>().starts_with("Player") &&
            line["target"].get<std::string>().starts_with("Pedestrian")) {
            punched = line["target"];
        } else if (punched && type == "ai_state" && line["name"] == *punched && line["to"] == "Chase") {
            // A blow from the pedestrian counts only once this is set, so one landed before he
            // gives chase is passed over.
            chased = true;
        } else if (chased && type == "melee_hit" && line["attacker"] == *punched) {
            hitBack = true;
        }
    }
    ASSERT_TRUE(punched) << "the player's fist lands on a pedestrian";
    EXPECT_TRUE(chased) << *punched << " goes after the player";
    EXPECT_TRUE(hitBack) << *punched << " reaches him and hits back";
}

// A gangster shot dead drops a note where he falls; the player walks over it, and what it paid is
// added to the cash he had, on disk.
TEST(StreetScenario, AGangsterShotDeadDropsANoteThePlayerPicksUp) {
    TempDir dir;
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    constexpr int kCashBefore = 500;
    DebugLog quiet(DebugLogSettings{false, {}, true});
    // The store is a temporary that ends with this statement, so the game starts with the file
    // already written and closed by the test.
    PreferenceStore(path("prefs.db"), quiet).SetInt(PrefKey::Cash, kCashBefore);
    RunResult r = RunGame(dir, {"--headless", "--scene", "Street", "--fixed-dt", "0.0166667", "--seconds", "15.5",
                                "--prefs", path("prefs.db"), "--trace", path("run.jsonl"), "--log", path("run.log"),
                                "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/street_gangster.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    bool armed = false;
    std::optional<std::string> dead;
    std::optional<int> paid, added;
    for (const nlohmann::ordered_json& line : ReadTraceLines(path("run.jsonl"))) {
        const std::string type = line["type"];
        if (type == "pickup" && line["kind"] == "gun") {
            armed = true;
        } else if (armed && !dead && type == "ai_death" && line["name"].get<std::string>().starts_with("Gangster")) {
            // Keeps the first gangster to die after the gun is taken; later deaths do not replace
            // the name.
            dead = line["name"];
        } else if (dead && !paid && type == "pickup" && line["kind"] == "cash") {
            // The first cash picked up after that death is taken as the note, and the first
            // cash_added after it as its payment.
            paid = line["amount"].get<int>();
        } else if (paid && !added && type == "cash_added") {
            added = line["amount"].get<int>();
        }
    }
    ASSERT_TRUE(armed) << "the player takes the gun at his heels";
    ASSERT_TRUE(dead) << "a gangster falls to his shots";
    ASSERT_TRUE(paid) << "the player picks up the note " << *dead << " dropped";
    EXPECT_GT(*paid, 0);
    // Compares two optionals: if no cash_added line followed, added is empty and this fails, as
    // paid is known to hold a value here.
    EXPECT_EQ(added, paid) << "the cash counter is told what the note paid";
    // A note of 30, for example, must leave 530 in the store.
    EXPECT_EQ(PreferenceStore(path("prefs.db"), quiet).GetInt(PrefKey::Cash, -1), kCashBefore + *paid);
}

}  // namespace
}  // namespace rp
