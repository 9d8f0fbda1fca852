/*
 * Reads city settings from a file or from text and returns either a complete, validated set or an
 * error, never a partly filled one. Load and Parse differ only in where the document comes from;
 * both pass it to Read together with the DataReport that collects the problem. Read checks the
 * keys, fills the fields and lets CitySettings::Validate judge the result.
 */
#include "content/city/CitySettingsFile.h"

#include <limits>

#include "platform/app/DataFile.h"
#include "platform/app/DataObject.h"

namespace rp {

namespace {

// Whole-number settings are held to their ranges by Validate; reading only keeps them in an int.
constexpr int kLeast = std::numeric_limits<int>::min();
constexpr int kMost = std::numeric_limits<int>::max();

CitySettingsLoad Read(const std::optional<DataValue>& doc, DataReport& report) {
    if (!doc) return {std::nullopt, report.error()};
    std::optional<DataObject> o = DataObject::From(*doc, report, "", "the file of city settings", Missing::KeepDefault);
    if (!o) return {std::nullopt, report.error()};
    // Starts with the defaults from CitySettings, so a field that reading leaves untouched keeps
    // its default. The && chain stops at the first failure, with the key check ahead of all
    // values.
    CitySettings s;
    const bool ok =
        o->AllowOnly({"seed", "citySize", "blockSize", "laneWidth", "lanesPerDirection", "parkingWidth",
                      "sidewalkWidth", "kerbHeight", "buildingMinHeight", "buildingMaxHeight", "districtsPerSide",
                      "streamMargin", "lightSpacing", "waypointSpacing", "trafficNodeSpacing", "missionSpots"},
                     "city setting") &&
        o->Unsigned("seed", s.seed) && o->Number("citySize", s.citySize) && o->Number("blockSize", s.blockSize) &&
        o->Number("laneWidth", s.laneWidth) && o->Integer("lanesPerDirection", kLeast, kMost, s.lanesPerDirection) &&
        o->Number("parkingWidth", s.parkingWidth) && o->Number("sidewalkWidth", s.sidewalkWidth) &&
        o->Number("kerbHeight", s.kerbHeight) && o->Number("buildingMinHeight", s.buildingMinHeight) &&
        o->Number("buildingMaxHeight", s.buildingMaxHeight) &&
        o->Integer("districtsPerSide", kLeast, kMost, s.districtsPerSide) &&
        o->Number("streamMargin", s.streamMargin) && o->Number("lightSpacing", s.lightSpacing) &&
        o->Number("waypointSpacing", s.waypointSpacing) && o->Number("trafficNodeSpacing", s.trafficNodeSpacing) &&
        o->Integer("missionSpots", kLeast, kMost, s.missionSpots);
    if (!ok) return {std::nullopt, report.error()};
    if (auto problem = s.Validate()) {
        // Validate names the offending field first; point at that field's line.
        const std::size_t space = problem->find(' ');
        // The message "lanesPerDirection must be between 1 and 3 (got 0)" splits into the field
        // "lanesPerDirection" and the text "must be between 1 and 3 (got 0)". Fail has to come
        // before report.error() is read, or the returned error would lack this problem.
        o->Fail(problem->substr(0, space), problem->substr(space + 1));
        return {std::nullopt, report.error()};
    }
    return {s, ""};
}

}  // namespace

CitySettingsLoad CitySettingsFile::Load(const std::string& path) {
    // The report carries the path to DataFile::Load, and Read then takes its error text from the
    // same report.
    DataReport report(path);
    return Read(DataFile::Load(report), report);
}

CitySettingsLoad CitySettingsFile::Parse(const std::string& text, const std::string& sourceName) {
    DataReport report(sourceName);
    return Read(DataFile::Parse(text, report), report);
}

}  // namespace rp
