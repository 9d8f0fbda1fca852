#include <filesystem>
#include <fstream>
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

using test::LaunchOptions;
using test::ReadTraceLines;
using test::RunProgram;
using test::RunResult;
using test::TempDir;

// Free play from the phone to the cash: the call rings, the player answers, goes to the spot the
// tracker marks, shoots the gang there and claims the reward, which the stored cash gains. The
// city as free play has it, its people out on the streets; the game's own data, but with the
// first call 3 s in rather than a minute.
TEST(PhoneScenario, AnAnsweredCallEndsInTheRewardForTheGang) {
    TempDir dir;
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    const std::filesystem::path data = dir.path() / "data";
    std::filesystem::copy(RIDGEPORT_SOURCE_DIR "/assets/data", data, std::filesystem::copy_options::recursive);
    std::ofstream(data / "phone.json") << "{\"firstCallReceiveTime\": 3}\n";
    constexpr int kCashBefore = 40;
    DebugLog quiet(DebugLogSettings{false, {}, true});
    PreferenceStore(path("prefs.db"), quiet).SetInt(PrefKey::Cash, kCashBefore);

    LaunchOptions options;
    options.set = {{"RIDGEPORT_DATA_DIR", data.string()}};
    RunResult r =
        RunProgram(dir, RIDGEPORT_BINARY,
                   {"--headless", "--window-size", "427x240", "--scene", "FreeMode", "--seed", "9", "--fixed-dt",
                    "0.0166667", "--seconds", "33", "--prefs", path("prefs.db"), "--trace", path("run.jsonl"), "--log",
                    path("run.log"), "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/phone_mission.txt"},
                   options);
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    bool rang = false, accepted = false;
    std::optional<nlohmann::ordered_json> started;
    int deaths = 0;
    std::optional<int> offered, paid, added;
    for (const nlohmann::ordered_json& line : ReadTraceLines(path("run.jsonl"))) {
        const std::string type = line["type"];
        if (type == "call_rung") {
            rang = true;
        } else if (rang && type == "call_accepted") {
            accepted = true;
        } else if (accepted && type == "phone_mission_started") {
            started = line;
        } else if (started && type == "ai_death") {
            ++deaths;
        } else if (started && type == "popup_shown" && line["title"] == "Good work!") {
            const std::string body = line["body"];
            offered = std::stoi(body.substr(std::string("You got ").size()));
        } else if (offered && type == "reward_paid") {
            paid = line["amount"].get<int>();
        } else if (paid && type == "cash_added") {
            added = line["amount"].get<int>();
        }
    }
    ASSERT_TRUE(accepted) << "the phone rings and the player answers";
    ASSERT_TRUE(started) << "the gang is placed at a run point";
    ASSERT_EQ((*started)["enemies"], 4) << "the whole gang waits there";
    ASSERT_TRUE(offered) << "the reward comes once the gang is down";
    EXPECT_EQ(deaths, 4);
    EXPECT_GE(*offered, 200);
    EXPECT_LE(*offered, 300);
    ASSERT_TRUE(paid) << "Claim pays it";
    EXPECT_EQ(*paid, *offered);
    EXPECT_EQ(added, paid);
    EXPECT_EQ(PreferenceStore(path("prefs.db"), quiet).GetInt(PrefKey::Cash, -1), kCashBefore + *paid);
}

}  // namespace
}  // namespace rp
