#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "weapons/GunInfo.h"

namespace rp {

/// The outcome of reading the gun catalogue: one entry per gun in catalogue order, or one line
/// naming the file, the line and the problem ("assets/data/guns.json:40: gun 3: fireRate ...").
struct GunCatalogLoad {
    std::optional<std::vector<std::shared_ptr<GunInfo>>> guns;
    std::string error;
};

/// The gun catalogue in a JSON file: an array with one record for every GunName, in the order of
/// their numbers, so an entry's place is its gunIndex. Each record has "name", "family" ("pistol",
/// "rifle", "shotgun" or "heavy"), "damage", "fireRate" (seconds), "magazine", "range" (metres),
/// "gunAnimID" (the aim pose), "price_coins", "price_usd", "productID", "isLocked" and "skins", a
/// list of {"name", "colour", "price", "locked"} whose first entry is the free skin every gun starts
/// with. Every field is required and an unknown one is an error, so a misspelling never passes.
class GunCatalog {
public:
    /// The file the game ships, relative to the data folder.
    static constexpr const char* kFileName = "guns.json";

    [[nodiscard]] static GunCatalogLoad Load(const std::string& path);
    /// Reads `text`; `sourceName` is the file name errors mention.
    [[nodiscard]] static GunCatalogLoad Parse(const std::string& text, const std::string& sourceName);
};

}  // namespace rp
