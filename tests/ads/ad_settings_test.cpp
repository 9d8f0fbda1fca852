/*
 * Checks that ad settings are read strictly and that only plain web addresses count as fit to
 * open. Valid builds one good settings text and swaps a single piece of it, so the table of bad
 * files can pair each swap with the file name, line and problem the parser must report. The game's
 * own settings go through the file loader instead, and their privacy link through the same address
 * check that the last test covers case by case.
 */
#include <gtest/gtest.h>

#include "packages/ads/AdSettings.h"
#include "platform/app/WebOpener.h"

namespace rp {
namespace {

TEST(AdSettingsFile, TheGamesOwnFileLoads) {
    AdSettingsLoad load = AdSettingsFile::Load(std::string(RIDGEPORT_SOURCE_DIR) + "/assets/data/ads.json");
    ASSERT_TRUE(load.settings) << load.error;
    EXPECT_TRUE(WebOpener::IsWebAddress(load.settings->privacyPolicyLink));
}

std::string Valid(const std::string& replaceKey = "", const std::string& with = "") {
    std::string text = R"({
  "latencySeconds": 1.5,
  "slowLatencySeconds": 12.0,
  "fillRate": 1.0,
  "primary": {"label": "P", "bannerId": "b", "interId": "i", "rewardedId": "r", "appOpenId": "o",
              "largeBannerId": "m", "testBannerId": "tb", "testInterId": "ti", "testRewardedId": "tr",
              "testAppOpenId": "to"},
  "second": {"label": "S", "gameId": "g", "interId": "si", "rewardedId": "sr"},
  "privacyPolicyLink": "https://example.org/privacy"
})";
    if (!replaceKey.empty()) {
        std::size_t at = text.find(replaceKey);
        // The key must occur in the text: for a missing one find returns npos and replace throws
        // std::out_of_range. Only the first match is swapped.
        text.replace(at, replaceKey.size(), with);
    }
    return text;
}

struct BadFile {
    const char* replace;
    const char* with;
    const char* error;
};

TEST(AdSettingsFile, ABadFieldNamesTheFileLineAndProblem) {
    const BadFile cases[] = {
        {"\"fillRate\": 1.0", "\"fillRate\": 1.5", "ads.json:4: ads: fillRate must be between 0 and 1"},
        {"\"latencySeconds\": 1.5", "\"latencySeconds\": -1", "ads.json:2: ads: latencySeconds must be between"},
        {"\"privacyPolicyLink\": \"https://example.org/privacy\"", "\"privacyPolicyLink\": \"javascript:alert(1)\"",
         "ads.json:9: ads: privacyPolicyLink must be an http or https address"},
        {"\"rewardedId\": \"sr\"", "\"rewardedId\": \"si\"", "ads.json:8: ads: rewardedId must differ from interId"},
        {"\"gameId\": \"g\"", "\"gameId\": \"\"", "ads.json:8: ads: gameId must be a non-empty text"},
        {"\"fillRate\"", "\"fillrate\"", "ads.json:4: ads: unknown field"},
    };
    // The unchanged text has to parse, or the failures below could not be put down to their swaps.
    ASSERT_TRUE(AdSettingsFile::Parse(Valid(), "ads.json").settings)
        << AdSettingsFile::Parse(Valid(), "ads.json").error;
    for (const BadFile& c : cases) {
        AdSettingsLoad load = AdSettingsFile::Parse(Valid(c.replace, c.with), "ads.json");
        EXPECT_FALSE(load.settings) << c.with;
        EXPECT_NE(load.error.find(c.error), std::string::npos) << load.error;
    }
}

// The scheme must be in lower case, and an address with nothing after the scheme, or with a space
// or a line break in it, is refused.
TEST(WebOpener, OnlyPlainWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://a b", false},
        {"https://a\nrm -rf", false},
        {"--help", false},
        {"HTTPS://example.org", false},
    };
    for (const auto& [address, ok] : cases) EXPECT_EQ(WebOpener::IsWebAddress(address), ok) << address;
}

}  // namespace
}  // namespace rp
