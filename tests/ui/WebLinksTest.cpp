/*
 * Checks that the game's own links file loads with three usable web addresses, and that faulty
 * text is refused with a message giving file, line and problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/WebOpener.h"
#include "ui/WebLinks.h"

namespace rp {
namespace {

TEST(WebLinksFile, TheGamesOwnFileLoadsThreeWebAddresses) {
    WebLinksLoad load = WebLinksFile::Load(std::string(RIDGEPORT_SOURCE_DIR) + "/assets/data/links.json");
    ASSERT_TRUE(load.links) << load.error;
    for (const std::string* address : {&load.links->privacyPolicy, &load.links->moreGames, &load.links->rateUs}) {
        EXPECT_TRUE(WebOpener::IsWebAddress(*address)) << *address;
    }
}

TEST(WebLinksFile, ABadFileNamesTheFileLineAndProblem) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\n\"privacyPolicy\": \"https://a.example/p\",\n\"moreGames\": \"file:///etc/passwd\",\n"
         "\"rateUs\": \"https://a.example/r\"\n}",
         "links.json:3: links: moreGames must be an http or https address without spaces"},
        {"{\n\"privacyPolicy\": \"https://a.example/p\",\n\"moreGames\": \"https://a.example/m\"\n}",
         "links.json:1: links: missing field \"rateUs\""},
        {"{\n\"privacyPolicy\": \"https://a.example/p\",\n\"moreGames\": \"https://a.example/m\",\n"
         "\"rateUs\": \"https://a.example/r\",\n\"rateUS\": \"https://a.example/r\"\n}",
         "links.json:5: links: unknown field"},
    };
    for (const Case& c : cases) {
        WebLinksLoad load = WebLinksFile::Parse(c.text, "links.json");
        EXPECT_FALSE(load.links);
        // rfind from position 0 can match at the start only, so the message may go on after the
        // expected text.
        EXPECT_EQ(load.error.rfind(c.error, 0), 0u) << load.error;
    }
}

}  // namespace
}  // namespace rp
