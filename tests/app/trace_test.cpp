/*
 * Checks the JSON trace the game writes, first one field at a time in this process, then by
 * running the real binary and reading back the file it leaves. The whole-run tests share a fixture
 * that owns a temp directory and builds the command line, so the files of two runs in one test are
 * kept apart by name. Seed and time step are fixed on that command line, which lets two traces be
 * compared line for line once wall time has been taken out. The last test turns to the failure
 * path, where the trace cannot be stored.
 */
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/app/Trace.h"
#include "tests/app/GameProcess.h"
#include "tests/app/TraceLines.h"
#include "tests/support/TempDir.h"

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::Process;
using test::ReadAll;
using test::RunGame;
using test::RunResult;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// AppendTo adds to the string it is handed, so starting from an empty one gives the text of this
// field alone, key included.
std::string Text(const TraceField& field) {
    std::string out;
    field.AppendTo(out);
    return out;
}

TEST(TraceField, TheSameValueAlwaysReadsTheSameAndEveryLineIsJson) {
    // Named here so that the list outlives every Case below, whether or not a field keeps just a
    // view of it.
    const std::vector<std::string> scenes = {"FreeMode", "District_0_1"};
    struct Case {
        TraceField field;
        const char* text;
    };
    for (const Case& c : {
             Case{{"cash", 1200}, R"("cash":1200)"},
             Case{{"frame", std::int64_t{1} << 40}, R"("frame":1099511627776)"},
             Case{{"speed", 0.1f}, R"("speed":0.1)"},
             Case{{"speed", 0.1}, R"("speed":0.1)"},  // a double is written as the float it would be
             Case{{"heading", -0.0f}, R"("heading":0)"},
             Case{{"x", std::numeric_limits<float>::quiet_NaN()}, R"("x":null)"},
             Case{{"x", -std::numeric_limits<float>::infinity()}, R"("x":null)"},
             Case{{"grounded", true}, R"("grounded":true)"},
             Case{{"weapon", nullptr}, R"("weapon":null)"},
             Case{{"source", "Gang \"Boss\"\n\t\x01"}, R"("source":"Gang \"Boss\"\n\t\u0001")"},
             Case{{"position", Vector3(1.5f, -0.0f, 1e-7f)}, R"("position":[1.5,0,1e-07])"},
             Case{{"scenes", scenes}, R"("scenes":["FreeMode","District_0_1"])"},
         }) {
        EXPECT_EQ(Text(c.field), c.text);
        std::string object = "{";  // appended, not "{" + ...: GCC 12 at -O3 warns falsely on that
        object += Text(c.field);
        object += '}';
        // A field is just a key and a value, so it needs the braces to be a whole document. accept
        // answers with a bool where parse would throw, so one bad case does not end the loop.
        EXPECT_TRUE(nlohmann::json::accept(object)) << c.text;
    }
}

// The trace lines of one run, each without its "ms" field: the one value wall time decides.
std::vector<std::string> LinesWithoutMilliseconds(const fs::path& file) {
    std::vector<std::string> lines;
    for (auto& json : test::ReadTraceLines(file)) {
        // Erasing a key that is absent does nothing, so lines without the field pass through
        // unchanged.
        json.erase("ms");
        lines.push_back(json.dump());
    }
    return lines;
}

class RunTrace : public ::testing::Test {
protected:
    // The arguments both kinds of run share. The name picks the preference and trace files, so two
    // runs with different names do not touch each other's data, and the caller appends how long to
    // run.
    std::vector<std::string> Args(const std::string& name) const {
        return {"--headless",
                "--scene",
                "FreeMode",
                "--seed",
                "3",
                "--fixed-dt",
                "0.0166667",
                "--prefs",
                (dir.path() / (name + ".db")).string(),
                "--trace",
                (dir.path() / (name + ".jsonl")).string()};
    }
    TempDir dir;
};

// Both runs at once, so each also runs on a machine the other keeps busy.
TEST_F(RunTrace, TwoRunsWithTheSameSeedAndScriptGiveTheSameTrace) {
    // RIDGEPORT_SOURCE_DIR is a string literal that the preprocessor puts next to the path, and
    // adjacent literals join.
    const std::string script = RIDGEPORT_SOURCE_DIR "/tests/app/scripts/free_roam.txt";
    std::vector<Process> runs;
    for (const char* name : {"a", "b"}) {
        std::vector<std::string> args = Args(name);
        args.insert(args.end(), {"--seconds", "8", "--input-script", script});
        // Started here and waited for in the next loop; waiting in this one would run them one
        // after the other.
        runs.emplace_back(RIDGEPORT_BINARY, args, dir.path() / (std::string(name) + ".err"));
    }
    for (auto& run : runs) {
        RunResult r = run.Wait();
        ASSERT_EQ(r.exitCode, 0) << r.errors;
    }
    std::vector<std::string> a = LinesWithoutMilliseconds(dir.path() / "a.jsonl");
    std::vector<std::string> b = LinesWithoutMilliseconds(dir.path() / "b.jsonl");
    EXPECT_EQ(a, b);

    // Not an empty agreement: the districts streamed in and the player went somewhere.
    std::vector<nlohmann::json> states;
    int districtLoads = 0;
    for (const auto& line : a) {
        auto json = nlohmann::json::parse(line);
        // On a mutable object, operator[] adds a null for a missing key instead of failing, so a
        // line without the field simply compares unequal.
        if (json["type"] == "state") states.push_back(json);
        if (json["type"] == "scene_loaded" && json["additive"] == true) ++districtLoads;
    }
    // This one has to be an ASSERT: front() and back() below are undefined on an empty list.
    ASSERT_GE(states.size(), 40u);
    EXPECT_GE(districtLoads, 1);
    EXPECT_NE(states.front()["position"], states.back()["position"]);
}

TEST_F(RunTrace, AStateLineCarriesTheDocumentedFieldsInOrder) {
    std::vector<std::string> args = Args("run");
    args.insert(args.end(), {"--frames", "10"});
    RunResult r = RunGame(dir, args);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // ordered_json keeps the keys as they stand in the file. The plain json type sorts them, and
    // the order check below would then prove nothing.
    std::vector<nlohmann::ordered_json> states = test::TraceLinesOf(dir.path() / "run.jsonl", "state");
    ASSERT_FALSE(states.empty());
    nlohmann::ordered_json& state = states.back();
    std::vector<std::string> keys;
    for (const auto& item : state.items()) keys.push_back(item.key());
    EXPECT_THAT(keys, ElementsAre("frame", "time", "type", "time_scale", "scenes", "position", "heading", "speed",
                                  "grounded", "health", "cash", "weapon", "vehicle", "hud", "humans", "vehicles",
                                  "draw_calls", "ms", "tracker"));
    // Ten frames were asked for, so the last state line must belong to frame 10: the end of a run
    // is traced too.
    EXPECT_EQ(state["frame"], 10);
    EXPECT_EQ(state["scenes"][0], "FreeMode");
    EXPECT_TRUE(state["position"].is_array()) << state.dump();
    EXPECT_EQ(state["health"], 100);
    // Draw calls are counted even though the run is headless.
    EXPECT_GT(state["draw_calls"], 0);
}

TEST_F(RunTrace, ATraceThatCouldNotBeWrittenFailsTheRun) {
    // On Linux /dev/full opens normally and then refuses every write as if the disk were full. The
    // failure therefore shows up while writing, not on opening, and it must still reach the exit
    // code and the error output.
    RunResult r = RunGame(
        dir, {"--headless", "--frames", "20", "--prefs", (dir.path() / "p.db").string(), "--trace", "/dev/full"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.errors, HasSubstr("'/dev/full' could not be written"));
}

}  // namespace
}  // namespace rp
