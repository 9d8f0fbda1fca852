#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/TraceSampler.h"
#include "core/EventManager.h"
#include "core/PreferenceKeys.h"
#include "platform/app/Trace.h"
#include "platform/prefs/PreferenceStore.h"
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
        EXPECT_EQ(lines[i]["cash"], 300);
        for (const char* absent : {"position", "heading", "speed", "grounded", "health"}) {
            EXPECT_TRUE(lines[i][absent].is_null()) << absent;
        }
    }
}

}  // namespace
}  // namespace rp
