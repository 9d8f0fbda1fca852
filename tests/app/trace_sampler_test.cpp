/*
 * Steps a small test world with the trace sampler in it and checks which lines reach the file, on
 * which frames and with what values. The sampler is added and the trace opened before the first
 * step; the trace is closed, and the world gone, before the file is read back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/TraceSampler.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "missions/ObjectivesTracking.h"
#include "platform/app/Trace.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "tests/app/TraceLines.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Before the gameplay scene has made a player, and with cash paid out by the bus.
TEST(TraceSampler, WritesCashAsItComesAndEveryTenthFrameWithoutAPlayer) {
    test::TempDir dir;
    std::string path = (dir.path() / "run.jsonl").string(), error;
    {
        test::TestWorld world;
        world.engine().AddService<TraceSampler>(world.engine());
        TraceWriter* trace = TraceWriter::Open(world.engine(), path, error);
        ASSERT_NE(trace, nullptr) << error;
        PlayerPrefs::SetInt(PrefKey::Cash, 300);
        // The event after these four steps is stamped frame 4. Sixteen more steps reach frame 20,
        // so state lines fall on 10 and 20, and none is expected for frame 0.
        world.Step(4);
        EventManager::InvokeOnAddCashEvent(25);
        world.Step(16);
        ASSERT_TRUE(trace->Close());
    }
    std::vector<nlohmann::ordered_json> lines = test::ReadTraceLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "cash_added");
    EXPECT_EQ(lines[0]["frame"], 4);
    EXPECT_EQ(lines[0]["amount"], 25);
    for (int i : {1, 2}) {
        EXPECT_EQ(lines[i]["type"], "state");
        EXPECT_EQ(lines[i]["frame"], 10 * i);
        // The event announces 25 but the stored cash stays as set, so both lines say 300, not 325.
        EXPECT_EQ(lines[i]["cash"], 300);
        for (const char* absent : {"position", "heading", "speed", "grounded", "health"}) {
            EXPECT_TRUE(lines[i][absent].is_null()) << absent;
        }
    }
}

// While a tracker tracks, each state line carries the distance its label shows; none before it
// starts or after its mission ends.
TEST(TraceSampler, StateLinesCarryTheTrackersDistanceWhileItTracks) {
    test::TempDir dir;
    std::string path = (dir.path() / "run.jsonl").string(), error;
    {
        test::TestWorld world;
        world.engine().AddService<TraceSampler>(world.engine());
        TraceWriter* trace = TraceWriter::Open(world.engine(), path, error);
        ASSERT_NE(trace, nullptr) << error;
        SceneObject& tracker = SceneObject::Create("Tracker");
        tracker.transform().SetPosition({0, 0, 64.8f});
        tracker.AddComponent<ObjectivesTracking>();
        // Each run of ten steps yields one state line: before the player spawns, while the tracker
        // tracks, and after it is switched off.
        world.Step(10);
        SceneObject& player = SceneObject::Create("Player");
        GameController::AddPlayer(&player);
        EventManager::InvokeOnPlayerSpawnedEvent(&player);
        world.Step(10);
        tracker.SetActive(false);
        world.Step(10);
        ASSERT_TRUE(trace->Close());
    }
    std::vector<nlohmann::ordered_json> states = test::TraceLinesOf(path, "state");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states[0]["tracker"].is_null());
    // The tracker stands at 64.8, and the fraction is dropped, not rounded up to 65.
    EXPECT_EQ(states[1]["tracker"], 64);
    EXPECT_TRUE(states[2]["tracker"].is_null());
}

}  // namespace
}  // namespace rp
