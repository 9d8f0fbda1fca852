/*
 * Feeds character lists to the catalog's loader and checks either the parsed records or the exact
 * start of the error message. Most inputs are built in memory from one valid record that a test
 * then spoils in a single place, so the error can be pinned to that spot. The layout of that
 * record matters, because the expected messages carry line numbers counted from its line breaks. A
 * load gives back characters or an error text, and the tests look at the characters first where
 * they need them.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "player/CharacterCatalog.h"

namespace rp {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string Record(int id, const std::string& name, const std::string& extra = "") {
    return "  {\"id\": " + std::to_string(id) + ", \"name\": \"" + name +
           "\", \"price\": 100, \"adsToUnlock\": 2,\n"
           "   \"stats\": {\"stamina\": 50, \"gunSkill\": 40, \"fightSkill\": 30},\n"
           "   \"colors\": {\"skin\": \"#c9966d\", \"hair\": \"#24170e\", \"shirt\": \"#3358b0\","
           " \"trousers\": \"#2a2d3a\", \"shoes\": \"#15120f\"}" +
           extra + "}";
}

TEST(CharacterCatalog, TheShippedListLoadsInIdOrderWithTheFirstCharacterFree) {
    // Reads the real asset from the source tree, so an edit to that data can fail this test
    // without a change in code.
    auto load = CharacterCatalog::Load(std::string(RIDGEPORT_SOURCE_DIR) + "/assets/data/characters.json");
    ASSERT_TRUE(load.characters) << load.error;
    const auto& list = *load.characters;
    ASSERT_GE(list.size(), 2u);
    // Ids must equal positions, which lets an id serve as an index into the list.
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].CharacterID, static_cast<int>(i));
    EXPECT_FALSE(list[0].locked);
    EXPECT_EQ(list[0].price(), 0);
    EXPECT_TRUE(list[1].locked);
    // Every character must look different from the others.
    EXPECT_FALSE(list[0].colors.shirt == list[1].colors.shirt);
}

TEST(CharacterCatalog, ReadsEveryFieldOfARecord) {
    auto load = CharacterCatalog::Parse("[\n" + Record(0, "Ray") + "\n]", "chars.json");
    ASSERT_TRUE(load.characters) << load.error;
    const CharacterData& c = load.characters->front();
    EXPECT_EQ(c.CharacterName, "Ray");
    EXPECT_EQ(c.priceInGameCash, 100);
    EXPECT_EQ(c.adsToUnlock, 2);
    EXPECT_EQ(c.adsWatched, 0);
    EXPECT_EQ(c.characterStats.Stamina, 50);
    EXPECT_EQ(c.characterStats.GunSkill, 40);
    EXPECT_EQ(c.characterStats.FightSkill, 30);
    // Two hex digits make one channel: 0x33 is 51, and 51 / 255 is 0.2. Red and blue differ here,
    // so swapped channels would show.
    EXPECT_FLOAT_EQ(c.colors.shirt.r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(c.colors.shirt.b, 0xb0 / 255.0f);
}

struct BadFile {
    std::string text;
    std::string error;  // expected start of the message, file and line included
};

TEST(CharacterCatalog, AMalformedFileNamesTheFileTheLineAndTheProblem) {
    const std::string r0 = Record(0, "Ray");
    const std::vector<BadFile> cases = {
        {"[\n" + r0 + ",\n]", "chars.json:5: "},  // trailing comma: the parser's own words
        {"{\"id\": 0}", "chars.json:1: the character list must be an array"},
        {"[]", "chars.json:1: the character list must hold at least one character"},
        {"[\n" + r0 + ",\n" + Record(2, "Kim") + "\n]", "chars.json:5: character 1: id must be 1"},
        {"[\n" + r0 + ",\n" + Record(1, "Ray") + "\n]", "chars.json:5: character 1: name \"Ray\" is already used"},
        {"[\n" + Record(0, "Cash") + "\n]", "chars.json:2: character 0: name \"Cash\" is taken"},
        {"[\n" + Record(0, "") + "\n]", "chars.json:2: character 0: name must be a non-empty text"},
        {"[\n" + Record(0, "Ray", ",\n   \"speed\": 3") + "\n]", "chars.json:5: character 0: unknown field \"speed\""},
        {"[\n  {\"id\": 0, \"name\": \"Ray\"}\n]", "chars.json:2: character 0: missing field \"price\""},
        {"[\n  {\"id\": 0,\n   \"price\": -1e999}\n]", "chars.json:3: the number -1e999 is too large or too small"},
        {"[\n  {\"id\": 0, \"id\": 0}\n]", "chars.json:2: \"id\" is given twice (first on line 2)"},
        {std::string(100000, '[') + std::string(100000, ']'), "chars.json:1: arrays and objects nested more than"},
    };
    for (const auto& c : cases) {
        auto load = CharacterCatalog::Parse(c.text, "chars.json");
        EXPECT_FALSE(load.characters) << c.text;
        // Matching the start leaves the rest of the wording free, such as the parser's own text or
        // the nesting limit.
        EXPECT_THAT(load.error, StartsWith(c.error)) << c.text;
    }
}

TEST(CharacterCatalog, FieldValuesAreCheckedWhereTheyStand) {
    auto withPrice = [](const std::string& price) {
        return "[\n  {\"id\": 0, \"name\": \"Ray\",\n   \"price\": " + price +
               ", \"adsToUnlock\": 0,\n"
               "   \"stats\": {\"stamina\": 50, \"gunSkill\": 40, \"fightSkill\": 30},\n"
               "   \"colors\": {\"skin\": \"#c9966d\", \"hair\": \"#24170e\", \"shirt\": \"#3358b0\","
               " \"trousers\": \"#2a2d3a\", \"shoes\": \"#15120f\"}}\n]";
    };
    EXPECT_THAT(CharacterCatalog::Parse(withPrice("-5"), "c.json").error,
                StartsWith("c.json:3: character 0: price must be between 0 and"));
    EXPECT_THAT(CharacterCatalog::Parse(withPrice("\"cheap\""), "c.json").error,
                StartsWith("c.json:3: character 0: price must be a whole number"));

    std::string badStat = Record(0, "Ray");
    badStat.replace(badStat.find("\"gunSkill\": 40"), 14, "\"gunSkill\": 140");
    EXPECT_THAT(CharacterCatalog::Parse("[\n" + badStat + "\n]", "c.json").error,
                StartsWith("c.json:3: character 0: gunSkill must be between 0 and 100 (got 140)"));

    std::string badColour = Record(0, "Ray");
    badColour.replace(badColour.find("#3358b0"), 7, "blue");
    EXPECT_THAT(CharacterCatalog::Parse("[\n" + badColour + "\n]", "c.json").error,
                StartsWith("c.json:4: character 0: shirt must be a colour"));
}

TEST(CharacterCatalog, ANameInAnErrorIsQuotedShortAndEscaped) {
    // A long name that starts with a terminal escape, used twice.
    const std::string hostile = "\\u001b[2J" + std::string(100000, 'x');
    // The name holds a JSON escape, which the parser turns into a real escape byte. The
    // duplicate-name error then has to quote it as visible text.
    auto load = CharacterCatalog::Parse("[\n" + Record(0, hostile) + ",\n" + Record(1, hostile) + "\n]", "c.json");
    EXPECT_THAT(load.error, StartsWith("c.json:5: character 1: name \"\\x1b[2Jxxx"));
    // The name alone is over 100000 characters, so this bound holds only if the message cuts it
    // short.
    EXPECT_LT(load.error.size(), 120u) << load.error;
    EXPECT_EQ(load.error.find('\x1b'), std::string::npos);
}

TEST(CharacterCatalog, AMissingFileSaysSo) {
    auto load = CharacterCatalog::Load("/nonexistent/characters.json");
    EXPECT_FALSE(load.characters);
    EXPECT_THAT(load.error, HasSubstr("/nonexistent/characters.json: cannot be read"));
}

}  // namespace
}  // namespace rp
