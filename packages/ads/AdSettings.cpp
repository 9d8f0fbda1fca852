/*
 * Turns the advertising settings text into either a complete AdSettings or an error message. Load
 * reads the file and passes its text to Parse, which builds the value tree and has ReadSettings
 * check it field by field. Every check returns false on refusal, which ends the chain, and the
 * shared DataReport carries the message back to Parse.
 */
#include "packages/ads/AdSettings.h"

#include "platform/app/DataFile.h"
#include "platform/app/DataObject.h"

namespace rp {

namespace {

bool NonEmptyText(DataObject& o, std::string_view key, std::string& out) {
    if (!o.Text(key, out)) return false;
    if (out.empty()) return o.Fail(key, "must be a non-empty text");
    return true;
}

bool WebAddress(DataObject& o, std::string_view key, std::string& out) {
    if (!o.Text(key, out)) return false;
    if (out.rfind("https://", 0) != 0 && out.rfind("http://", 0) != 0) {
        return o.Fail(key, "must be an http or https address");
    }
    return true;
}

bool Seconds(DataObject& o, std::string_view key, float& out) {
    if (!o.Number(key, out)) return false;
    // The negated test also refuses NaN.
    if (!(out >= 0.0f && out <= 600.0f)) return o.Fail(key, "must be between 0 and 600 seconds");
    return true;
}

bool ReadPrimary(DataObject& root, PrimaryAdUnits& p) {
    std::optional<DataObject> o = root.Object("primary", Missing::Fail);
    // The && chain stops at the first failure, and unknown keys are refused before any value is
    // read. The test identifiers are as mandatory as the live ones.
    return o &&
           o->AllowOnly({"label", "bannerId", "interId", "rewardedId", "appOpenId", "largeBannerId", "testBannerId",
                         "testInterId", "testRewardedId", "testAppOpenId"}) &&
           NonEmptyText(*o, "label", p.label) && NonEmptyText(*o, "bannerId", p.bannerId) &&
           NonEmptyText(*o, "interId", p.interId) && NonEmptyText(*o, "rewardedId", p.rewardedId) &&
           NonEmptyText(*o, "appOpenId", p.appOpenId) && NonEmptyText(*o, "largeBannerId", p.largeBannerId) &&
           NonEmptyText(*o, "testBannerId", p.testBannerId) && NonEmptyText(*o, "testInterId", p.testInterId) &&
           NonEmptyText(*o, "testRewardedId", p.testRewardedId) && NonEmptyText(*o, "testAppOpenId", p.testAppOpenId);
}

bool ReadSecond(DataObject& root, SecondAdUnits& s) {
    std::optional<DataObject> o = root.Object("second", Missing::Fail);
    if (!o || !o->AllowOnly({"label", "gameId", "interId", "rewardedId"}) || !NonEmptyText(*o, "label", s.label) ||
        !NonEmptyText(*o, "gameId", s.gameId) || !NonEmptyText(*o, "interId", s.interId) ||
        !NonEmptyText(*o, "rewardedId", s.rewardedId)) {
        return false;
    }
    // The manager tells the placements apart by identifier.
    if (s.interId == s.rewardedId) return o->Fail("rewardedId", "must differ from interId");
    return true;
}

}  // namespace

namespace {
bool ReadSettings(const DataValue& root, DataReport& report, AdSettings& s) {
    std::optional<DataObject> o = DataObject::From(root, report, "ads", "the file", Missing::Fail);
    if (!o ||
        !o->AllowOnly({"latencySeconds", "slowLatencySeconds", "fillRate", "primary", "second", "privacyPolicyLink"}) ||
        !Seconds(*o, "latencySeconds", s.latencySeconds) || !Seconds(*o, "slowLatencySeconds", s.slowLatencySeconds) ||
        !o->Number("fillRate", s.fillRate)) {
        return false;
    }
    // Both ends are accepted, and the negated form refuses NaN, for which each comparison is
    // false.
    if (!(s.fillRate >= 0.0f && s.fillRate <= 1.0f)) return o->Fail("fillRate", "must be between 0 and 1");
    return ReadPrimary(*o, s.primary) && ReadSecond(*o, s.second) &&
           WebAddress(*o, "privacyPolicyLink", s.privacyPolicyLink);
}
}  // namespace

AdSettingsLoad AdSettingsFile::Parse(std::string_view text, const std::string& source) {
    AdSettingsLoad result;
    DataReport report(source);
    std::optional<DataValue> root = DataFile::Parse(text, report);
    // Filled locally and moved out only after every check has passed, so a failure halfway never
    // hands out partial settings. The supply is not among the permitted keys and keeps its
    // default, Fill.
    AdSettings s;
    if (root && ReadSettings(*root, report, s)) {
        result.settings = std::move(s);
    } else {
        result.error = report.error();
    }
    return result;
}

AdSettingsLoad AdSettingsFile::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = DataFile::Read(path, error);
    if (!text) {
        AdSettingsLoad result;
        // A file that cannot be read has no line to point at, so the message is just the path and
        // the reason.
        result.error = path + ": " + error;
        return result;
    }
    // The path goes along as the source name, so that the report can say which file a problem is
    // in.
    return Parse(*text, path);
}

// Words must match exactly: "slow" gives Slow, while "Slow" or an empty word gives nothing and
// leaves the choice to the caller.
std::optional<AdSupply> ParseAdSupply(std::string_view word) {
    if (word == "fill") return AdSupply::Fill;
    if (word == "none") return AdSupply::None;
    if (word == "slow") return AdSupply::Slow;
    return std::nullopt;
}

}  // namespace rp
