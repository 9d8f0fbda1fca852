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

using test::RunGame;
using test::RunResult;
using test::TempDir;
using test::TraceLinesOf;

// The first start of a fresh installation, played by the real binary.
class FirstStart : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (dir.path() / name).string(); }
    std::string Stored(std::string_view key) const {
        DebugLog log(DebugLogSettings{false, {}, true});
        return PreferenceStore(Path("prefs.db"), log).GetString(key, "(absent)");
    }
    RunResult Run(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless",     "--fixed-dt", "0.05",           "--prefs",
                                         Path("prefs.db"), "--trace",    Path("run.jsonl")};
        args.insert(args.end(), more.begin(), more.end());
        return RunGame(dir, args);
    }
    TempDir dir;
};

TEST_F(FirstStart, AcceptingStoresTheAnswerAndPlayBeginsSixSecondsLater) {
    RunResult r =
        Run({"--seconds", "8", "--input-script", RIDGEPORT_SOURCE_DIR "/tests/app/scripts/consent_accept.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    auto asked = TraceLinesOf(Path("run.jsonl"), "consent_asked");
    ASSERT_EQ(asked.size(), 1u);
    auto answers = TraceLinesOf(Path("run.jsonl"), "consent");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["answer"], "accept");
    const float answeredAt = answers[0]["time"].get<float>();

    // Nothing was asked of the networks before the answer, and everything after it is personalised.
    auto requests = TraceLinesOf(Path("run.jsonl"), "ad_request");
    EXPECT_FALSE(requests.empty());
    for (const auto& request : requests) {
        EXPECT_GT(request["time"].get<float>(), answeredAt + 1.9f) << request.dump();
        EXPECT_EQ(request["personalised"], true) << request.dump();
    }
    float playAt = -1;
    for (const auto& loaded : TraceLinesOf(Path("run.jsonl"), "scene_loaded")) {
        if (loaded["scene"] == "MainMenu") playAt = loaded["time"].get<float>();
    }
    EXPECT_NEAR(playAt - answeredAt, 6.0f, 0.11f);
    EXPECT_EQ(Stored(PrefKey::Consent), "True");
    EXPECT_EQ(Stored(PrefKey::FirstTime), "False");
}

TEST_F(FirstStart, WithoutANetworkTheGameStillStartsAndAsksAgainOnlyAfterWaits) {
    {
        DebugLog log(DebugLogSettings{false, {}, true});
        PreferenceStore store(Path("prefs.db"), log);
        store.SetString(PrefKey::FirstTime, "False");
        store.SetString(PrefKey::Consent, "False");
    }
    RunResult r = Run({"--seconds", "20", "--ads", "none"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(TraceLinesOf(Path("run.jsonl"), "consent_asked").empty());
    auto requests = TraceLinesOf(Path("run.jsonl"), "ad_request");
    // Five formats at 2 s, then the four that are retried at 1, 2, 4 and 8 s after each failure.
    EXPECT_LE(requests.size(), 5u + 4u * 4u);
    for (const auto& request : requests) EXPECT_EQ(request["personalised"], false) << request.dump();
    bool played = false;
    for (const auto& loaded : TraceLinesOf(Path("run.jsonl"), "scene_loaded")) played |= loaded["scene"] == "MainMenu";
    EXPECT_TRUE(played);
}

}  // namespace
}  // namespace rp
