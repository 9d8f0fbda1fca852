#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/CharacterData.h"

namespace rp {

/// The outcome of reading the character list: the records, or one line naming the file, the
/// line and the problem ("assets/data/characters.json:7: character 1: price must be ...").
struct CharacterCatalogLoad {
    std::optional<std::vector<CharacterData>> characters;
    std::string error;
};

/// The playable characters in a JSON file: an array of records, each with "id" (its index),
/// "name", "price", "adsToUnlock", "stats" {"stamina", "gunSkill", "fightSkill"} and "colors"
/// {"skin", "hair", "shirt", "trousers", "shoes"} as "#rrggbb". Every field is required and an
/// unknown one is an error, so a misspelling never passes silently.
class CharacterCatalog {
public:
    /// The file the game ships, relative to the data folder.
    static constexpr const char* kFileName = "characters.json";

    [[nodiscard]] static CharacterCatalogLoad Load(const std::string& path);
    /// Reads `text`; `sourceName` is the file name errors mention.
    [[nodiscard]] static CharacterCatalogLoad Parse(const std::string& text, const std::string& sourceName);
};

}  // namespace rp
