/*
 * Checks how the text of a level is read against a city: the fields each goal takes, the lookup of
 * named spots and the wording of faults. File builds the text of a single level, Parse reads it
 * from memory, and LineOf works out from the same text which line a fault should name.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/city/CityGenerator.h"
#include "content/city/CitySettingsFile.h"
#include "content/prefabs/CheckpointLevelsFile.h"

namespace rp {
namespace {

// Generated on first use and then shared by the tests. The fixed seed keeps the named spots in the
// same places on every run.
const CityLayout& City() {
    static const CityLayout city = [] {
        CitySettingsLoad settings = CitySettingsFile::Load(RIDGEPORT_SOURCE_DIR "/assets/data/city.json");
        settings.settings->seed = 1;
        return CityGenerator::Generate(*settings.settings);
    }();
    return city;
}

// One level, each field on its own line; `edit` swaps one line for another.
std::string File(const std::string& goalLines, const std::string& from = "", const std::string& to = "") {
    std::string text = R"({
  "levels": [
    {
      "objective": "Go",
      "reward": 100,
      "start": "RunPoint 30",
      "checkpoint": {
        "at": "RunPoint 41",
        "enemies": 2,
        "areaDialogue": "Here",
        "endDialogue": "Done"
      },
)" + goalLines + R"(
      "end": "RunPoint 53"
    }
  ]
}
)";
    // Only the first match is swapped. A `from` that does not occur makes replace throw
    // std::out_of_range, so a mistyped fragment cannot pass unnoticed.
    if (!from.empty()) text.replace(text.find(from), from.size(), to);
    return text;
}

// Counts the line breaks before the first match and adds 1, so a match on the first line gives 1.
// The fragment must occur in the text.
int LineOf(const std::string& text, const std::string& fragment) {
    const std::size_t at = text.find(fragment);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

TEST(CheckpointLevelsFile, ALevelOfEachGoalReadsWithItsSpotsLookedUp) {
    struct Case {
        const char* lines;
        CheckpointGoal goal;
    };
    for (const Case& c :
         {Case{R"(      "goal": "fight",)", CheckpointGoal::Fight},
          Case{R"(      "goal": "item", "item": {"name": "Bag", "at": "RunPoint 16"},)", CheckpointGoal::Item},
          Case{R"(      "goal": "hostage", "hostage": "RunPoint 41",)", CheckpointGoal::Hostage},
          Case{R"(      "goal": "vehicle", "vehicle": "MissionSpot 5",)", CheckpointGoal::Vehicle}}) {
        SCOPED_TRACE(c.lines);
        CheckpointLevelsLoad load = CheckpointLevelsFile::Parse(File(c.lines), "levels.json", City());
        ASSERT_TRUE(load.levels) << load.error;
        const CheckpointLevelPlan& plan = load.levels->front();
        EXPECT_EQ(plan.goal, c.goal);
        EXPECT_EQ(plan.number, 1);
        // Names count from 1 and the array from 0, hence index 29.
        EXPECT_EQ(plan.start.position, City().runPoints[29].position) << "RunPoint 30";
        EXPECT_EQ(plan.enemies, 2);
        if (c.goal == CheckpointGoal::Vehicle) {
            // Two lookups in a row: "MissionSpot 5" is entry 4, and its vehicleSpot is the index
            // of the parking bay.
            const MissionSpot& spot = City().missionSpots[4];
            EXPECT_EQ(plan.vehicleBay.position,
                      City().parkingSpots[static_cast<std::size_t>(spot.vehicleSpot)].position)
                << "the mission spot's own parking bay";
        }
    }
}

// A fault names the file, the line of the field and the problem.
TEST(CheckpointLevelsFile, AFaultNamesTheFileTheLineAndTheProblem) {
    struct Case {
        std::string text;
        std::string at;  // the line's text, to find its number
        std::string problem;
    };
    const std::string fight = R"(      "goal": "fight",)";
    const Case cases[] = {
        {File(fight, "RunPoint 30", "RunPoint 999"), "RunPoint 999",
         "level 1: start \"RunPoint 999\" is not a spot of the city"},
        {File(R"(      "goal": "heist",)"), "heist", "level 1: goal must be \"fight\", \"item\", \"hostage\" or"},
        {File(R"(      "goal": "hostage",)"), "    {", "level 1: missing field \"hostage\""},
        {File(R"(      "goal": "fight", "hostage": "RunPoint 41",)"), "\"hostage\"", "level 1: unknown field"},
        {File(R"(      "goal": "vehicle", "vehicle": "RunPoint 41",)"), "\"vehicle\"",
         "level 1: vehicle \"RunPoint 41\" is not a mission spot of the city"},
        {File(fight, "RunPoint 53", "RunPoint 30"), "\"end\"", "level 1: end must not be the level's start"},
        {File(fight, "\"enemies\": 2", "\"enemies\": 40"), "\"enemies\"", "level 1: enemies must be between 0 and 8"},
        {File(fight, "\"objective\": \"Go\"", "\"objective\": \"\""), "\"objective\"",
         "level 1: objective must be a non-empty text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        CheckpointLevelsLoad load = CheckpointLevelsFile::Parse(c.text, "levels.json", City());
        ASSERT_FALSE(load.levels);
        // Searching backwards from position 0 can match only at the start, so this compares a
        // prefix. The message may go on after it, as the one listing the goals does.
        EXPECT_EQ(load.error.rfind("levels.json:" + std::to_string(LineOf(c.text, c.at)) + ": " + c.problem, 0), 0u)
            << load.error;
    }
    // With no level to number, the fault is reported against the list itself.
    CheckpointLevelsLoad empty = CheckpointLevelsFile::Parse(R"({"levels": []})", "levels.json", City());
    EXPECT_EQ(empty.error, "levels.json:1: levels: must hold at least one level");
}

}  // namespace
}  // namespace rp
