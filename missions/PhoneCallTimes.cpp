/*
 * Turns JSON text into a checked set of phone delays, or an error string and no delays. Loading
 * reads the file and hands its text to the parser, which starts from the struct's defaults and
 * passes each value through one range check. A single report collects problems along the way, and
 * its text becomes the error.
 */
#include "missions/PhoneCallTimes.h"

#include <fmt/format.h>

#include "platform/app/DataFile.h"
#include "platform/app/DataObject.h"

namespace rp {

namespace {

constexpr float kLongestWait = 3600.0f;
constexpr float kLongestRing = 600.0f;

// On a range failure `out` already holds the refused value, so callers must drop the whole struct.
// With zero allowed and a max of 3600, both 0 and 3600 pass; without it, 0 fails.
bool Seconds(DataObject& o, std::string_view key, float& out, bool zeroAllowed, float max) {
    if (!o.Number(key, out)) return false;
    // The negated tests also refuse NaN.
    if (zeroAllowed ? !(out >= 0.0f && out <= max) : !(out > 0.0f && out <= max)) {
        return o.Fail(key, zeroAllowed ? fmt::format("must be between 0 and {} seconds", max)
                                       : fmt::format("must be above 0 and at most {} seconds", max));
    }
    return true;
}

bool ReadTimes(const DataValue& root, DataReport& report, PhoneCallTimes& t) {
    std::optional<DataObject> o = DataObject::From(root, report, "phone", "the file", Missing::KeepDefault);
    // The chain stops at the first failure, so later settings stay unread.
    return o &&
           o->AllowOnly(
               {"firstCallReceiveTime", "callAfterCheckpointIsComplete", "callAfterDeclining", "autoDeclineCallTimer"},
               "phone setting") &&
           Seconds(*o, "firstCallReceiveTime", t.firstCallReceiveTime, true, kLongestWait) &&
           Seconds(*o, "callAfterCheckpointIsComplete", t.callAfterCheckpointIsComplete, true, kLongestWait) &&
           Seconds(*o, "callAfterDeclining", t.callAfterDeclining, true, kLongestWait) &&
           Seconds(*o, "autoDeclineCallTimer", t.autoDeclineCallTimer, false, kLongestRing);
}

}  // namespace

PhoneCallTimesLoad PhoneCallTimesFile::Parse(std::string_view text, const std::string& source) {
    PhoneCallTimesLoad result;
    DataReport report(source);
    std::optional<DataValue> root = DataFile::Parse(text, report);
    PhoneCallTimes t;
    // Filling a local copy means a bad third value also discards the two good ones before it.
    if (root && ReadTimes(*root, report, t)) {
        result.times = t;
    } else {
        result.error = report.error();
    }
    return result;
}

PhoneCallTimesLoad PhoneCallTimesFile::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = DataFile::Read(path, error);
    if (!text) {
        PhoneCallTimesLoad result;
        // A failed read never reaches a report, so the path is put in front here.
        result.error = path + ": " + error;
        return result;
    }
    return Parse(*text, path);
}

}  // namespace rp
