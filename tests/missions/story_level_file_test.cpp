/*
 * Checks the story level loader against generated cities, both with the game's own level files and
 * with faulty text. A city comes from the data directory's settings with its seed replaced, and
 * the loader resolves the spots a level names against it. A load carries either levels or an error
 * message, and the faulty cases compare that message in full.
 */
#include <gtest/gtest.h>

#include "content/DataDirectory.h"
#include "content/StoryLevelFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CitySettingsFile.h"

namespace rp {
namespace {

// Only the seed differs from the settings on disk, so a level that fits one city and not another
// fails because of the seed.
CityLayout City(std::uint64_t seed) {
    CitySettingsLoad settings = CitySettingsFile::Load(FindDataDirectory().path + "/city.json");
    EXPECT_TRUE(settings.settings) << settings.error;
    settings.settings->seed = seed;
    return CityGenerator::Generate(*settings.settings);
}

// The spots the levels name exist in every city the game's settings grow, whatever the seed.
TEST(StoryLevelFile, TheTenLevelsFitTheCityOfAnySeed) {
    for (std::uint64_t seed : {1u, 7u, 20261222u, 99991u}) {
        const CityLayout city = City(seed);
        StoryLevelsLoad load = StoryLevelFile::LoadAll(FindDataDirectory().path, city);
        // Stops the test here on failure, since the lines below read through load.levels; the
        // message tells which seed broke.
        ASSERT_TRUE(load.levels) << "seed " << seed << ": " << load.error;
        ASSERT_EQ(load.levels->size(), 10u);
        // The list is in level order and numbered from one: entry 0 holds level 1 and entry 9
        // holds level 10.
        for (std::size_t i = 0; i < load.levels->size(); ++i) EXPECT_EQ((*load.levels)[i].levelIndex, int(i) + 1);
    }
}

struct BadCase {
    const char* name;
    const char* text;
    const char* error;
};

class BadLevel : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLevel, NamesTheFileTheLineAndTheProblem) {
    const CityLayout city = City(1);
    // The name given here is only a label that returns at the front of the message, while 2 is the
    // number the text must carry; WrongNumber says 3 and is refused.
    StoryLevelsLoad load = StoryLevelFile::Parse(GetParam().text, "level_2.json", 2, city);
    ASSERT_FALSE(load.levels);
    EXPECT_EQ(load.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadLevel,
    ::testing::Values(
        BadCase{"WrongNumber", "{\"levelIndex\": 3,\n \"start\": \"PlayerSpawn\", \"steps\": []}",
                "level_2.json:1: levelIndex must be 2, the file's own number"},
        BadCase{"UnknownSpot", "{\"levelIndex\": 2,\n \"start\": \"MissionSpot 99\",\n \"steps\": []}",
                "level_2.json:2: start names no spot of the city (\"MissionSpot 99\"): use \"PlayerSpawn\", "
                "\"RunPoint 1\" to \"RunPoint 74\", \"MissionSpot 1\" to \"MissionSpot 8\" (or \"Bay of\" one), or "
                "\"Ramp 1\" to \"Ramp 2\""},
        BadCase{"UnknownKind",
                "{\"levelIndex\": 2, \"start\": \"PlayerSpawn\", \"texts\": [\"a\"],\n \"steps\": [\n"
                "  {\"name\": \"A\",\n   \"type\": \"level_11\", \"at\": \"RunPoint 1\"}]}",
                "level_2.json:4: step 1: type names no trigger kind (\"level_11\")"},
        BadCase{"TooFewTexts",
                "{\"levelIndex\": 2, \"start\": \"PlayerSpawn\",\n \"texts\": [\"a\", \"b\"],\n \"steps\": [\n"
                "  {\"name\": \"A\", \"type\": \"Level2pickup\", \"at\": \"RunPoint 1\"}]}",
                "level_2.json:2: texts must hold 3 entries: the level's steps read entry 2 (got 2)"},
        BadCase{"RevealsNothing",
                "{\"levelIndex\": 2, \"start\": \"PlayerSpawn\", \"texts\": [\"a\", \"b\", \"c\"],\n \"steps\": [\n"
                "  {\"name\": \"A\", \"type\": \"Level2pickup\", \"at\": \"RunPoint 1\", \"reveals\": [\"B\"]}]}",
                "level_2.json:2: steps step 1 reveals \"B\", which names no step"},
        BadCase{"WaveWithoutArea",
                "{\"levelIndex\": 2, \"start\": \"PlayerSpawn\", \"texts\": [\"a\", \"b\"],\n \"steps\": [\n"
                "  {\"name\": \"A\", \"type\": \"Level2EnemiesArea\", \"at\": \"RunPoint 1\"}]}",
                "level_2.json:1: enemiesArea is needed: step 1 sends a wave there"},
        BadCase{"UnknownField", "{\"levelIndex\": 2,\n \"rewrd\": 5}", "level_2.json:2: unknown field \"rewrd\""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace rp
