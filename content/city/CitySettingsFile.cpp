#include "content/city/CitySettingsFile.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/app/DataFile.h"

namespace rp {

namespace {

using nlohmann::json;

// The line of every key of the top-level object. The parser keeps no positions for values, so a
// small scan over the text finds them; it honours strings and escapes so a brace or colon inside
// a string cannot mislead it.
std::map<std::string, int> KeyLines(const std::string& text) {
    std::map<std::string, int> lines;
    int line = 1;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (c != '"') continue;
        const int keyLine = line;
        std::string s;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            if (text[i] == '\n') ++line;
            s += text[i];
        }
        std::size_t j = i + 1;
        while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (depth == 1 && j < text.size() && text[j] == ':' && !lines.contains(s)) lines[s] = keyLine;
    }
    return lines;
}

class Reader {
public:
    Reader(const json& doc, const std::map<std::string, int>& lines, const std::string& source)
        : doc_(doc), lines_(lines), source_(source) {}

    std::string Where(const std::string& key) const {
        auto it = lines_.find(key);
        return it == lines_.end() ? source_ : fmt::format("{}:{}", source_, it->second);
    }

    bool Float(const char* key, float& out) {
        if (!doc_.contains(key)) return true;
        const json& v = doc_[key];
        if (!v.is_number()) return Fail(key, "must be a number");
        out = v.get<float>();
        return true;
    }

    bool Int(const char* key, int& out) {
        if (!doc_.contains(key)) return true;
        const json& v = doc_[key];
        if (!v.is_number_integer()) return Fail(key, "must be a whole number");
        const auto value = v.get<long long>();
        if (value < -1000000 || value > 1000000) return Fail(key, "is out of range");
        out = static_cast<int>(value);
        return true;
    }

    bool Seed(const char* key, std::uint64_t& out) {
        if (!doc_.contains(key)) return true;
        const json& v = doc_[key];
        if (!v.is_number_unsigned()) return Fail(key, "must be a whole number of 0 or more");
        out = v.get<std::uint64_t>();
        return true;
    }

    bool Fail(const std::string& key, const std::string& problem) {
        error_ = fmt::format("{}: {} {}", Where(key), key, problem);
        return false;
    }

    const std::string& error() const { return error_; }

private:
    const json& doc_;
    const std::map<std::string, int>& lines_;
    const std::string& source_;
    std::string error_;
};

}  // namespace

CitySettingsLoad CitySettingsFile::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = DataFile::Read(path, error);
    if (!text) return {std::nullopt, error};
    return Parse(*text, path);
}

CitySettingsLoad CitySettingsFile::Parse(const std::string& text, const std::string& sourceName) {
    std::string error;
    std::optional<json> parsed = DataFile::ParseJson(text, sourceName, error);
    if (!parsed) return {std::nullopt, error};
    const json& doc = *parsed;
    if (!doc.is_object()) return {std::nullopt, fmt::format("{}:1: expected an object of city settings", sourceName)};

    const std::map<std::string, int> lines = KeyLines(text);
    Reader r(doc, lines, sourceName);
    CitySettings s;
    const char* const known[] = {"seed",
                                 "citySize",
                                 "blockSize",
                                 "laneWidth",
                                 "lanesPerDirection",
                                 "parkingWidth",
                                 "sidewalkWidth",
                                 "kerbHeight",
                                 "buildingMinHeight",
                                 "buildingMaxHeight",
                                 "districtsPerSide",
                                 "streamMargin",
                                 "lightSpacing",
                                 "waypointSpacing",
                                 "trafficNodeSpacing",
                                 "missionSpots"};
    // Report the first unknown key as it stands in the file, not in the parser's sorted order.
    std::string unknown;
    int unknownLine = 0;
    for (const auto& [key, value] : doc.items()) {
        if (std::any_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; })) continue;
        const auto it = lines.find(key);
        const int line = it == lines.end() ? 0 : it->second;
        if (unknown.empty() || line < unknownLine) {
            unknown = key;
            unknownLine = line;
        }
    }
    if (!unknown.empty())
        return {std::nullopt, fmt::format("{}: unknown city setting \"{}\"", r.Where(unknown), unknown)};
    const bool ok = r.Seed("seed", s.seed) && r.Float("citySize", s.citySize) && r.Float("blockSize", s.blockSize) &&
                    r.Float("laneWidth", s.laneWidth) && r.Int("lanesPerDirection", s.lanesPerDirection) &&
                    r.Float("parkingWidth", s.parkingWidth) && r.Float("sidewalkWidth", s.sidewalkWidth) &&
                    r.Float("kerbHeight", s.kerbHeight) && r.Float("buildingMinHeight", s.buildingMinHeight) &&
                    r.Float("buildingMaxHeight", s.buildingMaxHeight) &&
                    r.Int("districtsPerSide", s.districtsPerSide) && r.Float("streamMargin", s.streamMargin) &&
                    r.Float("lightSpacing", s.lightSpacing) && r.Float("waypointSpacing", s.waypointSpacing) &&
                    r.Float("trafficNodeSpacing", s.trafficNodeSpacing) && r.Int("missionSpots", s.missionSpots);
    if (!ok) return {std::nullopt, r.error()};
    if (auto problem = s.Validate()) {
        // Validate names the offending field first; point at that field's line.
        const std::string field = problem->substr(0, problem->find(' '));
        return {std::nullopt, fmt::format("{}: {}", r.Where(field), *problem)};
    }
    return {s, ""};
}

}  // namespace rp
