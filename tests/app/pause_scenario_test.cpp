#include <cstdint>
#include <fstream>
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

// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto big = [&](int at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
               std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
    };
    return {big(16), big(20)};
}

// The back key pressed twice in the street: one pause with its menu and one interstitial
// request, time standing still until the second press, then play going on.
TEST(PauseScenario, TheBackKeyPausesAndResumesWithOneInterstitialRequest) {
    TempDir dir;
    auto path = [&](const char* name) { return (dir.path() / name).string(); };
    RunResult r = RunGame(
        dir, {"--headless", "--scene", "FreeMode", "--prefs", path("prefs.db"), "--fixed-dt", "0.05", "--seconds", "7",
              "--window-size", "1920x1080", "--trace", path("run.jsonl"), "--screenshot", path("end.png"),
              "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/pause_and_resume.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    std::vector<std::string> menus;
    for (const auto& line : TraceLinesOf(path("run.jsonl"), "menu"))
        menus.push_back(line["menu"].get<std::string>() + " " + line["action"].get<std::string>());
    EXPECT_EQ(menus, (std::vector<std::string>{"PauseMenu opened", "PauseMenu closed"}));

    std::vector<float> scales;
    for (const auto& line : TraceLinesOf(path("run.jsonl"), "time_scale")) scales.push_back(line["scale"].get<float>());
    EXPECT_EQ(scales, (std::vector<float>{0.0f, 1.0f}));

    auto requests = TraceLinesOf(path("run.jsonl"), "interstitial_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["reason"], "pause");

    // Game time stood still through the pause: 7 s of frames, 2 of them paused.
    auto states = TraceLinesOf(path("run.jsonl"), "state");
    ASSERT_FALSE(states.empty());
    EXPECT_NEAR(states.back()["time"].get<float>(), 5.0f, 0.2f);

    EXPECT_EQ(PngSize(path("end.png")), (std::pair<std::uint32_t, std::uint32_t>{1920, 1080}));
}

}  // namespace
}  // namespace rp
