/*
 * Checks how phone call delays are read from JSON: named values replace the defaults, and a bad
 * file yields no times but an error with its file, line and problem. Parse works on text given in
 * the test, with a file name used for messages, while Load reads the shipped file.
 */
#include <string>

#include <gtest/gtest.h>

#include "missions/PhoneCallTimes.h"

namespace rp {
namespace {

TEST(PhoneCallTimesFile, AFileSetsTheTimesItNamesAndLeavesTheRest) {
    PhoneCallTimesLoad load =
        PhoneCallTimesFile::Parse("{\"firstCallReceiveTime\": 4, \"autoDeclineCallTimer\": 0.5}", "phone.json");
    ASSERT_TRUE(load.times) << load.error;
    EXPECT_EQ(load.times->firstCallReceiveTime, 4.0f);
    EXPECT_EQ(load.times->autoDeclineCallTimer, 0.5f);
    // The text does not name these two, so they keep their defaults of 60 and 90 seconds.
    EXPECT_EQ(load.times->callAfterCheckpointIsComplete, 60.0f);
    EXPECT_EQ(load.times->callAfterDeclining, 90.0f);
}

TEST(PhoneCallTimesFile, ABadTimeNamesTheFileLineAndProblem) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\n\"firstCallRecieveTime\": 4}", "phone.json:2: phone: unknown phone setting \"firstCallRecieveTime\""},
        {"{\n\"callAfterDeclining\": -1}",
         "phone.json:2: phone: callAfterDeclining must be between 0 and 3600 seconds"},
        {"{\n\"autoDeclineCallTimer\": 0}",
         "phone.json:2: phone: autoDeclineCallTimer must be above 0 and at most 600 seconds"},
        {"{\n\"callAfterCheckpointIsComplete\": \"soon\"}",
         "phone.json:2: phone: callAfterCheckpointIsComplete must be a number"},
        {"[]", "phone.json:1: the file must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PhoneCallTimesLoad load = PhoneCallTimesFile::Parse(c.text, "phone.json");
        EXPECT_FALSE(load.times);
        EXPECT_EQ(load.error, c.error);
    }
}

TEST(PhoneCallTimesFile, TheShippedFileReads) {
    // The source folder is joined to the path at compile time, so the test finds the file from any
    // working directory if that folder is absolute.
    PhoneCallTimesLoad load = PhoneCallTimesFile::Load(RIDGEPORT_SOURCE_DIR "/assets/data/phone.json");
    ASSERT_TRUE(load.times) << load.error;
    EXPECT_EQ(load.times->firstCallReceiveTime, 60.0f);
}

}  // namespace
}  // namespace rp
