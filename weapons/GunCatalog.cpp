/*
 * Turns the gun list, from a file or from text, into checked GunInfo entries. Load and Parse
 * differ only in where the document comes from; both hand it to Read, which checks the count and
 * then reads gun by gun, with ReadSkin handling each gun's skins. One DataReport travels through
 * the whole run, and the first failure ends it with that report's error. The caller therefore gets
 * a full catalogue or none.
 */
#include "weapons/GunCatalog.h"

#include <fmt/format.h>
#include <string>
#include <unordered_map>

#include "platform/anim/HumanoidController.h"
#include "platform/app/DataFile.h"
#include "platform/app/DataObject.h"
#include "platform/app/TextExcerpt.h"

namespace rp {

namespace {

// The limits from here on bound what the file may hold; a value outside them rejects the whole
// catalogue.
constexpr int kMaxDamage = 100000;
constexpr int kMaxRange = 10000;  // metres
constexpr int kMaxPrice = 1000000000;
// A gun slower than this is not a gun a player would keep; a value this large is a typo.
constexpr float kMaxFireRate = 10.0f;
constexpr float kMaxMagazine = 10000.0f;
constexpr float kMaxPriceUsd = 10000.0f;

// Appends one skin to `gun` only after all its fields have passed. Skins must be read in index
// order from 0, since GunInfo::GetTexture uses a skin's id as its place in `textures`.
bool ReadSkin(DataArray& skins, std::size_t index, const std::string& gunLabel, GunInfo& gun) {
    std::optional<DataObject> v = skins.Object(index, fmt::format("{}: skin {}", gunLabel, index), Missing::Fail);
    if (!v || !v->AllowOnly({"name", "colour", "price", "locked"})) return false;
    GunTexture skin;
    skin.id = static_cast<std::int32_t>(index);
    if (!v->Text("name", skin.texture)) return false;
    if (skin.texture.empty()) return v->Fail("name", "must be a non-empty text");
    if (!v->Colour("colour", skin.tint) || !v->Integer("price", 0, kMaxPrice, skin.price) ||
        !v->Boolean("locked", skin.locked)) {
        return false;
    }
    // Every gun is bought wearing its first skin, so that one cannot wait to be unlocked.
    if (index == 0 && skin.locked) return v->Fail("locked", "must be false for the first skin, which every gun has");
    gun.textures.push_back(std::move(skin));
    return true;
}

// `productIDs` holds the gun that uses each store identifier read so far: two guns under one
// identifier would sell the player one gun for the price of the other.
bool ReadGun(DataArray& list, std::size_t index, std::vector<std::shared_ptr<GunInfo>>& out,
             std::unordered_map<std::string, std::size_t>& productIDs) {
    // Also passed to ReadSkin, so a skin's label reads like "gun 3: skin 0".
    const std::string label = fmt::format("gun {}", index);
    std::optional<DataObject> v = list.Object(index, label, Missing::Fail);
    if (!v || !v->AllowOnly({"name", "family", "damage", "fireRate", "magazine", "range", "gunAnimID", "price_coins",
                             "price_usd", "productID", "isLocked", "skins"})) {
        return false;
    }
    auto gun = std::make_shared<GunInfo>();
    GunInfoData& d = gun->data;
    d.gunIndex = static_cast<std::int32_t>(index);

    std::string name;
    if (!v->Text("name", name)) return false;
    // The cast always lands on a real gun, because Read has already matched the list's length to
    // kGunNameCount.
    const auto expected = static_cast<GunName>(index);
    // An unknown name comes back empty, which also differs from `expected`, so this one test
    // catches both mistakes. "M4" at index 1 is a known gun and is reported as out of place, since
    // gun 1 must be "AK47"; "M5" is reported as not a gun.
    if (GunNameFromString(name) != expected) {
        const std::string_view problem = GunNameFromString(name) ? "is out of place" : "is not a gun";
        return v->Fail("name", fmt::format("\"{}\" {}: gun {} must be \"{}\" (the list follows the guns' numbers)",
                                           TextExcerpt(name), problem, index, ToString(expected)));
    }
    d.gunName = expected;

    std::string family;
    if (!v->Text("family", family)) return false;
    const std::optional<GunFamily> kind = GunFamilyFromString(family);
    if (!kind) {
        return v->Fail("family", fmt::format("\"{}\" must be \"pistol\", \"rifle\", \"shotgun\" or \"heavy\"",
                                             TextExcerpt(family)));
    }
    gun->family = *kind;

    GunSpecs& s = d.specs;
    // Integer is given its limits in the call, while Number is given none, so each float read here
    // needs its own check afterwards.
    if (!v->Integer("damage", 1, kMaxDamage, s.damage) || !v->Number("fireRate", s.fireRate)) return false;
    // A rate of 0 would fire every frame, as fast as the machine runs.
    if (!(s.fireRate > 0.0f && s.fireRate <= kMaxFireRate)) {
        return v->Fail("fireRate",
                       fmt::format("must be above 0 and at most {} seconds (got {})", kMaxFireRate, s.fireRate));
    }
    if (!v->Number("magazine", s.magazine)) return false;
    // Written as a negated range so that a NaN, which fails every comparison, is rejected as well.
    if (!(s.magazine >= 1.0f && s.magazine <= kMaxMagazine)) {
        return v->Fail("magazine", fmt::format("must be between 1 and {} (got {})", kMaxMagazine, s.magazine));
    }
    if (!v->Integer("range", 1, kMaxRange, s.range) || !v->Number("gunAnimID", gun->gunAnimID)) return false;
    // The aim graph knows two stances; any other value would blend between them.
    if (gun->gunAnimID != kPistolGunAnimId && gun->gunAnimID != kRifleGunAnimId) {
        return v->Fail("gunAnimID", fmt::format("must be {} (the pistol pose) or {} (the rifle pose) (got {})",
                                                kPistolGunAnimId, kRifleGunAnimId, gun->gunAnimID));
    }

    if (!v->Integer("price_coins", 0, kMaxPrice, d.price_coins) || !v->Number("price_usd", d.price_usd)) return false;
    if (!(d.price_usd >= 0.0f && d.price_usd <= kMaxPriceUsd)) {
        return v->Fail("price_usd", fmt::format("must be between 0 and {} (got {})", kMaxPriceUsd, d.price_usd));
    }
    if (!v->Text("productID", d.productID)) return false;
    if (d.productID.empty()) return v->Fail("productID", "must be a non-empty text");
    // emplace leaves an existing entry alone, so on a duplicate `earlier` still points to the
    // first gun with this identifier and the message can name it.
    if (auto [earlier, added] = productIDs.emplace(d.productID, index); !added) {
        return v->Fail("productID",
                       fmt::format("\"{}\" is already used by gun {}", TextExcerpt(d.productID), earlier->second));
    }
    if (!v->Boolean("isLocked", d.isLocked)) return false;

    std::optional<DataArray> skins = v->Array("skins");
    if (!skins) return false;
    // The first skin is taken with front() below, which needs at least one element.
    if (skins->empty()) return skins->Fail("must hold at least one skin");
    for (std::size_t i = 0; i < skins->size(); ++i) {
        if (!ReadSkin(*skins, i, label, *gun)) return false;
    }
    // A copy of skin 0, which ReadSkin never lets through locked. The id in the record is set
    // along with it, as GunInfo::SetTexture does, so the two agree from the start.
    gun->selectedTexture = gun->textures.front();
    d.selectedTextureID = gun->selectedTexture.id;
    // Reached only when every field has passed, so `out` holds complete guns, each at the place
    // given by its gunIndex.
    out.push_back(std::move(gun));
    return true;
}

// Success is a filled `guns` with an empty error; every failure is an empty `guns` with the
// report's error.
GunCatalogLoad Read(const std::optional<DataValue>& doc, DataReport& report) {
    // With no document there is nothing to check, and the reason is taken from the report that the
    // loading step was given.
    if (!doc) return {std::nullopt, report.error()};
    std::optional<DataArray> list = DataArray::From(*doc, report, "", "the gun list");
    if (!list) return {std::nullopt, report.error()};
    // Checked before any record is read: a short list would leave guns without an entry, and a
    // longer one would give indices beyond the last GunName.
    if (list->size() != static_cast<std::size_t>(kGunNameCount)) {
        list->Fail(fmt::format("the gun list must hold one record for each of the {} guns (got {})", kGunNameCount,
                               list->size()));
        return {std::nullopt, report.error()};
    }
    // Both containers are local, so a failure at gun 9 also discards guns 0 to 8.
    std::vector<std::shared_ptr<GunInfo>> guns;
    std::unordered_map<std::string, std::size_t> productIDs;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!ReadGun(*list, i, guns, productIDs)) return {std::nullopt, report.error()};
    }
    return {std::move(guns), {}};
}

}  // namespace

GunCatalogLoad GunCatalog::Load(const std::string& path) {
    DataReport report(path);
    // The same report serves loading and checking, so errors from either step carry this path.
    return Read(DataFile::Load(report), report);
}

GunCatalogLoad GunCatalog::Parse(const std::string& text, const std::string& sourceName) {
    DataReport report(sourceName);
    return Read(DataFile::Parse(text, report), report);
}

}  // namespace rp
