#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/GameProcess.h"
#include "tests/app/TraceLines.h"

namespace rp {
namespace {

using test::RunGame;
using test::RunResult;
using test::TempDir;
using test::TraceLinesOf;

// The runs draw a small picture: what is checked is the trace, and the renderer's share of a run
// shrinks with the pixels drawn.

float Distance(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
    const float dx = a[0].get<float>() - b[0].get<float>();
    const float dz = a[2].get<float>() - b[2].get<float>();
    return std::sqrt(dx * dx + dz * dz);
}

// The player walks from the spawn to a car parked across the street, gets in, drives along the
// street, brakes and gets out, as the committed script plays it.
TEST(DriveScenario, WalkToAParkedCarDriveItAndGetOutOnTheGround) {
    TempDir dir;
    const std::string trace = (dir.path() / "run.jsonl").string();
    RunResult r =
        RunGame(dir, {"--headless", "--scene", "FreeMode", "--seed", "3", "--fixed-dt", "0.0166667", "--seconds", "27",
                      "--window-size", "320x240", "--prefs", (dir.path() / "prefs.db").string(), "--trace", trace,
                      "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/drive_a_car.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    std::vector<std::string> phases;
    for (const auto& line : TraceLinesOf(trace, "drive_phase")) {
        EXPECT_EQ(line["kind"], "car") << line.dump();
        phases.push_back(line["phase"].get<std::string>());
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"Idle", "OpenDoor", "inCar", "RollDoor", "Sit", "OutCar", "CloseDoor",
                                                "Idle"}));
    std::vector<std::string> statuses;
    for (const auto& line : TraceLinesOf(trace, "vehicle_status")) statuses.push_back(line["to"].get<std::string>());
    EXPECT_EQ(statuses, (std::vector<std::string>{"Player", "EmptyOn"}));

    const std::vector<nlohmann::ordered_json> states = TraceLinesOf(trace, "state");
    const nlohmann::ordered_json* firstSeated = nullptr;
    const nlohmann::ordered_json* lastSeated = nullptr;
    for (const auto& s : states) {
        if (s["vehicle"] != "car:Sit") continue;
        if (!firstSeated) firstSeated = &s;
        lastSeated = &s;
        EXPECT_GT(s["position"][1].get<float>(), -0.5f) << "the car stays on the road: " << s.dump();
    }
    ASSERT_TRUE(firstSeated && lastSeated);
    EXPECT_GT(Distance((*firstSeated)["position"], (*lastSeated)["position"]), 40.0f);

    const nlohmann::ordered_json& last = states.back();
    EXPECT_TRUE(last["vehicle"].is_null()) << last.dump();
    EXPECT_EQ(last["grounded"], true) << last.dump();
    EXPECT_NEAR(last["position"][1].get<float>(), 0.0f, 0.1f) << last.dump();
    EXPECT_LT(Distance(last["position"], (*lastSeated)["position"]), 4.0f) << "beside the car: " << last.dump();
    EXPECT_TRUE(TraceLinesOf(trace, "player_recovered").empty()) << "never put back out of the car's body";
}

// The player walks to the car free mode parks on the street that leads to the stunt plaza, drives
// it the length of that street through the traffic and over the plaza's ramp, and gets out.
TEST(DriveScenario, ThreeHundredMetresUpTheStreetAndOverTheRampPaysTheStuntTwice) {
    TempDir dir;
    const std::string trace = (dir.path() / "run.jsonl").string();
    RunResult r =
        RunGame(dir, {"--headless", "--scene", "FreeMode", "--seed", "3", "--fixed-dt", "0.0166667", "--seconds", "29",
                      "--window-size", "320x240", "--prefs", (dir.path() / "prefs.db").string(), "--trace", trace,
                      "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/stunt_drive.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    std::vector<std::string> phases;
    for (const auto& line : TraceLinesOf(trace, "drive_phase")) {
        EXPECT_EQ(line["vehicle"], "StuntCar") << line.dump();
        phases.push_back(line["phase"].get<std::string>());
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"Idle", "OpenDoor", "inCar", "RollDoor", "Sit", "OutCar", "CloseDoor",
                                                "Idle"}));

    // The road driven, summed along the way rather than from end to end: the street and the turn.
    const std::vector<nlohmann::ordered_json> states = TraceLinesOf(trace, "state");
    float driven = 0.0f;
    const nlohmann::ordered_json* previous = nullptr;
    float seatedFrom = -1.0f;
    float seatedTo = -1.0f;
    for (const auto& s : states) {
        if (s["vehicle"] != "car:Sit") continue;
        if (previous) driven += Distance((*previous)["position"], s["position"]);
        if (seatedFrom < 0.0f) seatedFrom = s["time"].get<float>();
        seatedTo = s["time"].get<float>();
        previous = &s;
    }
    EXPECT_GT(driven, 300.0f);

    // Traffic came and went around the car while it drove.
    int placedWhileDriving = 0;
    for (const auto& line : TraceLinesOf(trace, "traffic_placed")) {
        const float t = line["time"].get<float>();
        if (t > seatedFrom && t < seatedTo) ++placedWhileDriving;
    }
    EXPECT_GT(placedWhileDriving, 0);

    const auto stunt = TraceLinesOf(trace, "stunt");
    ASSERT_EQ(stunt.size(), 2u);
    int paid = 0;
    for (const auto& line : stunt) {
        EXPECT_EQ(line["vehicle"], "StuntCar") << line.dump();
        paid += line["cash"].get<int>();
    }
    EXPECT_GE(paid, 60);
    EXPECT_LE(paid, 140);
    // Two real seconds apart at half speed: one second of game time.
    EXPECT_NEAR(stunt[1]["time"].get<float>() - stunt[0]["time"].get<float>(), 1.0f, 0.05f);

    for (const auto& hit : TraceLinesOf(trace, "vehicle_hit")) {
        if (hit["vehicle"] == "StuntCar") {
            EXPECT_NE(hit["with"], "Buildings") << hit.dump();
        }
    }

    const nlohmann::ordered_json& last = states.back();
    EXPECT_TRUE(last["vehicle"].is_null()) << last.dump();
    EXPECT_EQ(last["grounded"], true) << last.dump();
    EXPECT_EQ(last["cash"].get<int>(), paid) << last.dump();
}

}  // namespace
}  // namespace rp
