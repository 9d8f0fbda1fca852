/*
 * Checks how city settings are refused or accepted, first as a struct in memory and then as JSON
 * text. Validate returns nothing for good settings and otherwise a message that begins with the
 * field at fault; the generator must throw on the same settings. Parse and Load return either
 * settings or an error, and the error's prefix gives file, line and problem.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "content/city/CityGenerator.h"
#include "content/city/CitySettingsFile.h"

namespace rp {
namespace {

TEST(CitySettingsValidation, DefaultsAreValid) { EXPECT_FALSE(CitySettings{}.Validate()); }

TEST(CitySettingsValidation, EachBadFieldIsNamedAndRefusedByTheGenerator) {
    struct Case {
        const char* field;
        std::function<void(CitySettings&)> spoil;
    };
    const Case cases[] = {
        {"citySize", [](CitySettings& s) { s.citySize = 599.0f; }},
        {"citySize", [](CitySettings& s) { s.citySize = std::nanf(""); }},
        {"blockSize", [](CitySettings& s) { s.blockSize = 20.0f; }},
        {"laneWidth", [](CitySettings& s) { s.laneWidth = 9.0f; }},
        {"lanesPerDirection", [](CitySettings& s) { s.lanesPerDirection = 0; }},
        {"parkingWidth", [](CitySettings& s) { s.parkingWidth = 1.0f; }},
        {"sidewalkWidth", [](CitySettings& s) { s.sidewalkWidth = -1.0f; }},
        {"buildingMinHeight", [](CitySettings& s) { s.buildingMinHeight = 80.0f; }},
        {"districtsPerSide", [](CitySettings& s) { s.districtsPerSide = 0; }},
        {"waypointSpacing", [](CitySettings& s) { s.waypointSpacing = std::numeric_limits<float>::infinity(); }},
        {"missionSpots", [](CitySettings& s) { s.missionSpots = 0; }},
        {"blockSize",
         [](CitySettings& s) {
             s.blockSize = 45.0f;
             s.sidewalkWidth = 8.0f;
         }},
        {"districtsPerSide",
         [](CitySettings& s) {
             s.blockSize = 250.0f;
             s.districtsPerSide = 4;
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh defaults, so only what its spoil function changed can be to
        // blame.
        CitySettings s;
        c.spoil(s);
        const auto problem = s.Validate();
        ASSERT_TRUE(problem) << c.field;
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with the field's name.
        EXPECT_EQ(problem->rfind(c.field, 0), 0u) << *problem;
        EXPECT_THROW(CityGenerator::Generate(s), std::invalid_argument) << c.field;
    }
}

TEST(CitySettingsFile, ReadsFieldsAndKeepsDefaultsForTheRest) {
    const CitySettingsLoad load = CitySettingsFile::Parse(R"({
        "seed": 18446744073709551615,
        "lanesPerDirection": 2,
        "laneWidth": 3.25
    })",
                                                          "city.json");
    ASSERT_TRUE(load.settings) << load.error;
    // This is 2^64 - 1. A double keeps 53 significant bits and would round it to 2^64, so equality
    // shows that the seed is read as a whole number throughout.
    EXPECT_EQ(load.settings->seed, 18446744073709551615ull);
    EXPECT_EQ(load.settings->lanesPerDirection, 2);
    EXPECT_FLOAT_EQ(load.settings->laneWidth, 3.25f);
    EXPECT_FLOAT_EQ(load.settings->blockSize, CitySettings{}.blockSize);
}

TEST(CitySettingsFile, ErrorsNameTheFileTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{\n  \"seed\": 3,\n  \"laneWidth\": 9\n}", "city.json:3: laneWidth must be between 2.5 and 5"},
        {"{\n  \"seed\": 3,\n\n  \"lanesPerDirection\": 1.5\n}",
         "city.json:4: lanesPerDirection must be a whole number"},
        {"{\n  \"blockSize\": \"big\"\n}", "city.json:2: blockSize must be a number"},
        {"{\n  \"seed\": -4\n}", "city.json:2: seed must be a whole number"},
        {"{\n  \"note\": \"a } in: text\",\n  \"lanewidth\": 3\n}", "city.json:2: unknown city setting \"note\""},
        {"{\n  \"seed\": 3,\n  \"laneWidth\": 3,\n}", "city.json:4:"},
        {"[1, 2]", "city.json:1: the file of city settings must be an object"},
        {"{\n  \"buildingMinHeight\": 90,\n  \"buildingMaxHeight\": 20\n}", "city.json:2: buildingMinHeight"},
        // Numbers past what a double or a float holds are refused, not thrown or cast.
        {"{\n  \"citySize\": 1e400\n}", "city.json:2: the number 1e400 is too large or too small to hold"},
        {"{\n  \"citySize\": 1e300\n}", "city.json:2: citySize is too large a number"},
        {"{\n  \"missionSpots\": 99999999999999999999\n}", "city.json:2: missionSpots must be a whole number"},
        {"{\n  \"missionSpots\": -4294967297\n}", "city.json:2: missionSpots must be between"},
        // The second of two equal keys is the mistake, so that is where the line points.
        {"{\n  \"laneWidth\": 3,\n  \"seed\": 3,\n  \"laneWidth\": 4\n}",
         "city.json:4: \"laneWidth\" is given twice (first on line 2)"},
    };
    for (const Case& c : cases) {
        const CitySettingsLoad load = CitySettingsFile::Parse(c.text, "city.json");
        EXPECT_FALSE(load.settings) << c.text;
        // Only the beginning is compared, so a message may go on after the expected text.
        EXPECT_EQ(load.error.rfind(c.expected, 0), 0u) << "got: " << load.error;
    }
}

TEST(CitySettingsFile, ShippedSettingsLoadAndAMissingFileIsReported) {
    const std::string shipped = std::string(RIDGEPORT_SOURCE_DIR) + "/assets/data/city.json";
    const CitySettingsLoad load = CitySettingsFile::Load(shipped);
    ASSERT_TRUE(load.settings) << load.error;
    // Generate throws on settings that fail validation, so this covers the shipped values as well
    // as their syntax.
    EXPECT_NO_THROW(CityGenerator::Generate(*load.settings));

    const CitySettingsLoad missing = CitySettingsFile::Load("/nonexistent/city.json");
    // A file that cannot be read gives empty settings and an error holding its path, the same
    // shape of result as a parse error.
    EXPECT_FALSE(missing.settings);
    EXPECT_NE(missing.error.find("/nonexistent/city.json"), std::string::npos);
}

}  // namespace
}  // namespace rp
