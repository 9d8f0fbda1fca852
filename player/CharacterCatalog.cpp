/*
 * Turns a JSON character list into CharacterData records, or into an error text with no records.
 * Load and Parse differ just in where the text comes from: both create a DataReport and hand it to
 * Read with the parsed document. Read walks the array in order, lending its vector and its map of
 * names to ReadCharacter, which returns false at the first problem. One bad record therefore drops
 * the whole list, including the characters read before it.
 */
#include "player/CharacterCatalog.h"

#include <fmt/format.h>
#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/PreferenceKeys.h"
#include "platform/app/DataFile.h"
#include "platform/app/DataObject.h"
#include "platform/app/TextExcerpt.h"

namespace rp {

namespace {

// A character is unlocked under its own name: one named like a saved setting would overwrite it.
bool IsReserved(const std::string& name) {
    if (std::find(PrefKey::Fixed.begin(), PrefKey::Fixed.end(), name) != PrefKey::Fixed.end()) return true;
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test; a name with the prefix further in passes.
    return name.rfind(PrefKey::LevelCompletedStoryPrefix, 0) == 0;
}

constexpr int kMaxStat = 100;
constexpr int kMaxCount = 1000000000;

// `names` holds the id of every name read so far, so a long list is checked in one pass.
bool ReadCharacter(DataArray& list, std::size_t index, std::vector<CharacterData>& out,
                   std::unordered_map<std::string, int>& names) {
    std::optional<DataObject> v = list.Object(index, fmt::format("character {}", index), Missing::Fail);
    if (!v || !v->AllowOnly({"id", "name", "price", "adsToUnlock", "stats", "colors"})) return false;

    CharacterData c;
    if (!v->Integer("id", 0, kMaxCount, c.CharacterID)) return false;
    // The id picks the player template by position, so the list must be in id order.
    if (c.CharacterID != static_cast<int>(index)) {
        return v->Fail("id", fmt::format("must be {} (its place in the list)", index));
    }
    if (!v->Text("name", c.CharacterName)) return false;
    if (c.CharacterName.empty()) return v->Fail("name", "must be a non-empty text");
    const std::string shown = TextExcerpt(c.CharacterName);
    if (IsReserved(c.CharacterName)) {
        return v->Fail("name", fmt::format("\"{}\" is taken by a saved setting", shown));
    }
    // emplace leaves an existing entry alone and returns it with added false, so earlier->second
    // is the id of the first holder. If characters 0 and 2 share a name, the record at index 2
    // fails and the message points to character 0.
    if (auto [earlier, added] = names.emplace(c.CharacterName, c.CharacterID); !added) {
        return v->Fail("name", fmt::format("\"{}\" is already used by character {}", shown, earlier->second));
    }
    if (!v->Integer("price", 0, kMaxCount, c.priceInGameCash) ||
        !v->Integer("adsToUnlock", 0, kMaxCount, c.adsToUnlock)) {
        return false;
    }

    std::optional<DataObject> stats = v->Object("stats", Missing::Fail);
    int stamina = 0, gun = 0, fight = 0;
    // The null test has to come first because the later terms dereference stats; the chain stops
    // at the first failure, so SetStats below gets three values that were read successfully.
    if (!stats || !stats->AllowOnly({"stamina", "gunSkill", "fightSkill"}) ||
        !stats->Integer("stamina", 0, kMaxStat, stamina) || !stats->Integer("gunSkill", 0, kMaxStat, gun) ||
        !stats->Integer("fightSkill", 0, kMaxStat, fight)) {
        return false;
    }
    c.characterStats.SetStats(stamina, gun, fight);

    std::optional<DataObject> colors = v->Object("colors", Missing::Fail);
    if (!colors || !colors->AllowOnly({"skin", "hair", "shirt", "trousers", "shoes"}) ||
        !colors->Colour("skin", c.colors.skin) || !colors->Colour("hair", c.colors.hair) ||
        !colors->Colour("shirt", c.colors.shirt) || !colors->Colour("trousers", c.colors.trousers) ||
        !colors->Colour("shoes", c.colors.shoes)) {
        return false;
    }

    // The first character is the free one every player starts with.
    c.locked = index != 0;
    // Reached after the last check, so the list never receives a half-filled record.
    out.push_back(std::move(c));
    return true;
}

CharacterCatalogLoad Read(const std::optional<DataValue>& doc, DataReport& report) {
    if (!doc) return {std::nullopt, report.error()};
    std::optional<DataArray> list = DataArray::From(*doc, report, "", "the character list");
    if (!list) return {std::nullopt, report.error()};
    // Without this check an empty array would skip the loop below and come back as a success with
    // no characters, not even the unlocked one at index 0.
    if (list->empty()) {
        list->Fail("the character list must hold at least one character");
        return {std::nullopt, report.error()};
    }
    std::vector<CharacterData> characters;
    std::unordered_map<std::string, int> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!ReadCharacter(*list, i, characters, names)) return {std::nullopt, report.error()};
    }
    return {std::move(characters), {}};
}

}  // namespace

CharacterCatalogLoad CharacterCatalog::Load(const std::string& path) {
    DataReport report(path);
    return Read(DataFile::Load(report), report);
}

CharacterCatalogLoad CharacterCatalog::Parse(const std::string& text, const std::string& sourceName) {
    DataReport report(sourceName);
    return Read(DataFile::Parse(text, report), report);
}

}  // namespace rp
