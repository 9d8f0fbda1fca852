#include "player/CharacterCatalog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/app/DataFile.h"

namespace rp {

namespace {

using nlohmann::json;

// The line of every element and key, by path ("2", "2/price", "2/stats/stamina"). The parser keeps
// no positions, so a small scan over the (already valid) text finds them; it honours strings and
// escapes so a brace or a colon inside a name cannot mislead it.
std::map<std::string, int> PathLines(const std::string& text) {
    struct Frame {
        bool array;
        int index = 0;
        std::string key;
        bool expectValue = true;  // an array's next element has not been seen yet
    };
    std::map<std::string, int> lines;
    std::vector<Frame> stack;
    int line = 1;
    auto path = [&](std::size_t depth) {
        std::string p;
        for (std::size_t i = 0; i < depth; ++i) {
            if (!p.empty()) p += '/';
            p += stack[i].array ? std::to_string(stack[i].index) : stack[i].key;
        }
        return p;
    };
    auto markElement = [&] {
        if (!stack.empty() && stack.back().array && stack.back().expectValue) {
            lines.emplace(path(stack.size()), line);
            stack.back().expectValue = false;
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '{' || c == '[') {
            markElement();
            stack.push_back({c == '['});
        } else if (c == '}' || c == ']') {
            if (!stack.empty()) stack.pop_back();
        } else if (c == ',') {
            if (!stack.empty() && stack.back().array) {
                ++stack.back().index;
                stack.back().expectValue = true;
            }
        } else if (c == '"') {
            const int startLine = line;
            std::string s;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                if (text[i] == '\n') ++line;
                s += text[i];
            }
            std::size_t j = i + 1;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
            if (!stack.empty() && !stack.back().array && j < text.size() && text[j] == ':') {
                stack.back().key = s;
                lines.emplace(path(stack.size()), startLine);
            } else {
                markElement();
            }
        } else if (!std::isspace(static_cast<unsigned char>(c)) && c != ':') {
            markElement();
        }
    }
    return lines;
}

// Preference keys the game already uses: a character named like one would overwrite progress
// when it is unlocked.
constexpr std::array<std::string_view, 12> kReservedNames = {
    "Cash",   "CharacterID",        "GameMode",       "SelectedLevelStory", "levelIndex", "LevelIndex",
    "SFX_On", "Selected_mode_Name", "Selected_Level", "FirstTime",          "Consent",    "RemoveAds"};

bool IsReserved(const std::string& name) {
    if (std::find(kReservedNames.begin(), kReservedNames.end(), name) != kReservedNames.end()) return true;
    return name.rfind("LevelCompletedStory", 0) == 0;
}

class Reader {
public:
    Reader(const std::map<std::string, int>& lines, const std::string& source) : lines_(lines), source_(source) {}

    const std::string& error() const { return error_; }

    bool Fail(const std::string& path, const std::string& what) {
        // The nearest enclosing path that the scan found gives the line.
        std::string p = path;
        auto it = lines_.find(p);
        while (it == lines_.end() && !p.empty()) {
            auto slash = p.rfind('/');
            p = slash == std::string::npos ? std::string() : p.substr(0, slash);
            it = lines_.find(p);
        }
        error_ = it == lines_.end() ? fmt::format("{}: {}", source_, what)
                                    : fmt::format("{}:{}: {}", source_, it->second, what);
        return false;
    }

    bool Object(const json& v, const std::string& path, const std::string& label,
                std::initializer_list<std::string_view> keys) {
        if (!v.is_object()) return Fail(path, label + " must be an object");
        for (const auto& [key, value] : v.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                return Fail(path + "/" + key, fmt::format("{}: unknown field \"{}\"", label, key));
            }
        }
        for (std::string_view key : keys) {
            if (!v.contains(key)) return Fail(path, fmt::format("{}: missing field \"{}\"", label, key));
        }
        return true;
    }

    bool Int(const json& v, const std::string& path, const std::string& label, int min, int max, int& out) {
        if (!v.is_number_integer()) return Fail(path, label + " must be a whole number");
        const auto value = v.get<long long>();
        if (value < min || value > max) {
            return Fail(path, fmt::format("{} must be between {} and {} (got {})", label, min, max, value));
        }
        out = static_cast<int>(value);
        return true;
    }

    bool Colour(const json& v, const std::string& path, const std::string& label, Color& out) {
        auto bad = [&] { return Fail(path, label + " must be a colour written \"#rrggbb\""); };
        if (!v.is_string()) return bad();
        const std::string s = v.get<std::string>();
        if (s.size() != 7 || s[0] != '#') return bad();
        if (!std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            return bad();
        }
        auto channel = [&](int at) { return static_cast<std::uint8_t>(std::stoi(s.substr(at, 2), nullptr, 16)); };
        out = Color::FromRGBA8(channel(1), channel(3), channel(5));
        return true;
    }

private:
    const std::map<std::string, int>& lines_;
    const std::string& source_;
    std::string error_;
};

constexpr int kMaxStat = 100;
constexpr int kMaxCount = 1000000000;

bool ReadCharacter(Reader& r, const json& v, int index, std::vector<CharacterData>& out) {
    const std::string at = std::to_string(index);
    const std::string label = fmt::format("character {}", index);
    if (!r.Object(v, at, label, {"id", "name", "price", "adsToUnlock", "stats", "colors"})) return false;

    CharacterData c;
    if (!r.Int(v["id"], at + "/id", label + ": id", 0, kMaxCount, c.CharacterID)) return false;
    // The id picks the player template by position, so the list must be in id order.
    if (c.CharacterID != index)
        return r.Fail(at + "/id", fmt::format("{}: id must be {} (its place in the list)", label, index));

    if (!v["name"].is_string() || v["name"].get<std::string>().empty()) {
        return r.Fail(at + "/name", label + ": name must be a non-empty text");
    }
    c.CharacterName = v["name"].get<std::string>();
    if (IsReserved(c.CharacterName)) {
        return r.Fail(at + "/name", fmt::format("{}: name \"{}\" is taken by a saved setting", label, c.CharacterName));
    }
    for (const CharacterData& earlier : out) {
        if (earlier.CharacterName == c.CharacterName) {
            return r.Fail(at + "/name", fmt::format("{}: name \"{}\" is already used by character {}", label,
                                                    c.CharacterName, earlier.CharacterID));
        }
    }
    if (!r.Int(v["price"], at + "/price", label + ": price", 0, kMaxCount, c.priceInGameCash)) return false;
    if (!r.Int(v["adsToUnlock"], at + "/adsToUnlock", label + ": adsToUnlock", 0, kMaxCount, c.adsToUnlock))
        return false;

    const json& stats = v["stats"];
    const std::string st = at + "/stats";
    if (!r.Object(stats, st, label + ": stats", {"stamina", "gunSkill", "fightSkill"})) return false;
    int stamina = 0, gun = 0, fight = 0;
    if (!r.Int(stats["stamina"], st + "/stamina", label + ": stamina", 0, kMaxStat, stamina)) return false;
    if (!r.Int(stats["gunSkill"], st + "/gunSkill", label + ": gunSkill", 0, kMaxStat, gun)) return false;
    if (!r.Int(stats["fightSkill"], st + "/fightSkill", label + ": fightSkill", 0, kMaxStat, fight)) return false;
    c.characterStats.SetStats(stamina, gun, fight);

    const json& colors = v["colors"];
    const std::string co = at + "/colors";
    if (!r.Object(colors, co, label + ": colors", {"skin", "hair", "shirt", "trousers", "shoes"})) return false;
    if (!r.Colour(colors["skin"], co + "/skin", label + ": skin", c.colors.skin)) return false;
    if (!r.Colour(colors["hair"], co + "/hair", label + ": hair", c.colors.hair)) return false;
    if (!r.Colour(colors["shirt"], co + "/shirt", label + ": shirt", c.colors.shirt)) return false;
    if (!r.Colour(colors["trousers"], co + "/trousers", label + ": trousers", c.colors.trousers)) return false;
    if (!r.Colour(colors["shoes"], co + "/shoes", label + ": shoes", c.colors.shoes)) return false;

    // The first character is the free one every player starts with.
    c.locked = index != 0;
    out.push_back(std::move(c));
    return true;
}

}  // namespace

CharacterCatalogLoad CharacterCatalog::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = DataFile::Read(path, error);
    if (!text) return {std::nullopt, error};
    return Parse(*text, path);
}

CharacterCatalogLoad CharacterCatalog::Parse(const std::string& text, const std::string& sourceName) {
    std::string error;
    std::optional<json> parsed = DataFile::ParseJson(text, sourceName, error);
    if (!parsed) return {std::nullopt, error};
    const json& doc = *parsed;
    const auto lines = PathLines(text);
    Reader reader(lines, sourceName);
    if (!doc.is_array()) {
        reader.Fail("", "must hold an array of character records");
        return {std::nullopt, reader.error()};
    }
    if (doc.empty()) {
        reader.Fail("", "must hold at least one character");
        return {std::nullopt, reader.error()};
    }
    std::vector<CharacterData> characters;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        if (!ReadCharacter(reader, doc[i], static_cast<int>(i), characters)) return {std::nullopt, reader.error()};
    }
    return {std::move(characters), {}};
}

}  // namespace rp
