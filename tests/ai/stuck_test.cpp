#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/Trace.h"
#include "tests/ai/HumanFixture.h"
#include "tests/support/TempDir.h"

namespace rp::test {
namespace {

/// The street with an island 10 m off its east edge: nothing on the street can walk there, so
/// a patrol point on the island is a destination a walker never gets closer to than the kerb.
/// Each patrol starts at a point on the street, where the revive puts the walker.
class StuckTest : public HumanTest {
protected:
    StuckTest() {
        BakeGround([](NavGeometry& g) { AddGround(g, 70, 0, 90, 60); });
        SpawnPlayer({30, 0, 55});
        trace_ = TraceWriter::Open(world_.engine(), (dir_.path() / "run.jsonl").string(), error_);
    }
    HumanAI& Patroller(const std::vector<Vector3>& points) {
        SceneObject& group = WaypointGroup(points);
        HumanAI& ai = SpawnHuman({50, 0, 30}, [](HumanAI& h) { h.walkSpeed = 4.0f; });
        ai.canBeDisabled = true;
        ai.Revive(*group.transform().GetChild(0));
        ai.SetState(AIState::Patroll);
        ai.PickChildWaypoints();
        return ai;
    }
    std::vector<std::string> StuckLines() { return Lines("\"ai_stuck\""); }
    std::vector<std::string> Lines(const std::string& type) {
        std::vector<std::string> lines;
        if (!trace_ || !trace_->Close()) return lines;
        trace_ = nullptr;
        std::ifstream in(dir_.path() / "run.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (line.find(type) != std::string::npos) lines.push_back(line);
        }
        return lines;
    }

    TempDir dir_;
    std::string error_;
    TraceWriter* trace_ = nullptr;
};

TEST_F(StuckTest, AWalkerWithNoHeadwayFor10SecondsPicksItsNextWaypoint) {
    ASSERT_NE(trace_, nullptr) << error_;
    HumanAI& ai = Patroller({{40, 0, 30}, {80, 0, 30}, {30, 0, 30}});
    ASSERT_TRUE(RunUntil([&] { return ai.currentDestinationIndex == 1; }, 1.0f)) << "it starts at the first point";
    ASSERT_TRUE(RunUntil([&] { return ai.transform().position().x > 57.0f; }, 10.0f)) << "and walks to the kerb";
    world_.Advance(StuckWatch::kGiveUpSeconds - 2.0f);
    EXPECT_EQ(ai.currentDestinationIndex, 1) << "still trying before the time is up";
    ASSERT_TRUE(RunUntil([&] { return ai.currentDestinationIndex == 2; }, 4.0f));
    EXPECT_TRUE(ai.gameObject().activeSelf());
    EXPECT_TRUE(RunUntil([&] { return ai.transform().position().x < 32.0f; }, 10.0f)) << "it walks on";
    const auto lines = StuckLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("action":"next_destination")"), std::string::npos) << lines[0];
}

TEST_F(StuckTest, AWalkerStuckAgainWithoutHeadwayGoesBackToThePool) {
    ASSERT_NE(trace_, nullptr) << error_;
    HumanAI& ai = Patroller({{40, 0, 30}, {80, 0, 30}, {80, 0, 33}});
    ASSERT_TRUE(RunUntil([&] { return !ai.gameObject().activeSelf(); }, 2 * StuckWatch::kGiveUpSeconds + 8.0f));
    const auto lines = StuckLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("action":"back_to_pool")"), std::string::npos) << lines[1];
}

TEST_F(StuckTest, AHumanStandingStillOnPurposeIsNeverStuck) {
    ASSERT_NE(trace_, nullptr) << error_;
    HumanAI& ai = Patroller({{40, 0, 30}, {80, 0, 30}});
    ai.SetState(AIState::Idle);
    ai.CancelInvoke();
    world_.Advance(2 * StuckWatch::kGiveUpSeconds + 1.0f);
    EXPECT_TRUE(ai.gameObject().activeSelf());
    EXPECT_TRUE(StuckLines().empty());
}

// Sinking through the street is said once per fall, and again only after the human came back up.
TEST_F(StuckTest, AHumanUnderTheStreetIsReportedOncePerFall) {
    ASSERT_NE(trace_, nullptr) << error_;
    HumanAI& ai = Patroller({{40, 0, 30}, {80, 0, 30}});
    ai.SetState(AIState::Idle);
    ai.CancelInvoke();
    // Off its agent, which would otherwise hold the body on the mesh.
    ai.agent->SetEnabled(false);
    for (const float y : {-2.0f, -3.0f, 0.0f, -1.0f}) {
        ai.transform().SetPosition({40, y, 30});
        world_.Step(3);
    }
    const auto lines = Lines("\"ai_below_ground\"");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("-2"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("-1"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace rp::test
