/*
 * Tests the gun catalogue's loader, first on the shipped data file and then on generated JSON.
 * GunFields describes one valid record, Catalogue writes out a full list with one field per line,
 * and Set makes an edit that changes a single field of a single gun. Because the layout is fixed,
 * LineOf can work out the line on which an error must be reported. The tests of malformed input
 * thus check the line number as well as the message.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/HumanoidController.h"
#include "weapons/GunCatalog.h"

namespace rp {
namespace {

using ::testing::StartsWith;

// One record is this list of fields, each written on a line of its own, so that field `f` of gun
// `i` stands on line 2 + kLinesPerGun * i + f.
using Fields = std::vector<std::pair<std::string, std::string>>;
// Must equal the number of fields in GunFields, or the lines expected for every gun after the
// first are wrong.
constexpr int kLinesPerGun = 12;

Fields GunFields(int i) {
    // Values depend on the index where that helps to tell records apart: gun 3 has damage 13 and
    // costs 300 coins. Name and product ID also differ from gun to gun, as the loader refuses a
    // product ID that is used twice.
    const std::string name(ToString(static_cast<GunName>(i)));
    return {
        {"name", "\"" + name + "\""},
        {"family", i == 0 ? "\"pistol\"" : "\"rifle\""},
        {"damage", std::to_string(10 + i)},
        {"fireRate", "0.25"},
        {"magazine", "30"},
        {"range", "60"},
        {"gunAnimID", i == 0 ? "1" : "2"},
        {"price_coins", std::to_string(100 * i)},
        {"price_usd", "1.99"},
        {"productID", "\"gun." + name + "\""},
        {"isLocked", i == 0 ? "false" : "true"},
        {"skins",
         "[{\"name\": \"Factory\", \"colour\": \"#202020\", \"price\": 0, \"locked\": false},"
         " {\"name\": \"Gold\", \"colour\": \"#c9a23a\", \"price\": 900, \"locked\": true}]"},
    };
}

// A whole catalogue, after `edit` has had its way with the fields of each gun.
std::string Catalogue(const std::function<void(int, Fields&)>& edit = nullptr, int count = kGunNameCount) {
    std::string text = "[\n";
    for (int i = 0; i < count; ++i) {
        // Made afresh for each gun, so an edit to one record cannot carry over into the next.
        Fields fields = GunFields(i);
        if (edit) edit(i, fields);
        text += "  {";
        for (std::size_t f = 0; f < fields.size(); ++f) {
            text += "\"" + fields[f].first + "\": " + fields[f].second + (f + 1 < fields.size() ? ",\n   " : "");
        }
        text += i + 1 < count ? "},\n" : "}\n";
    }
    return text + "]";
}

int LineOf(int gun, const std::string& field) {
    const Fields fields = GunFields(0);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (fields[f].first == field) return 2 + kLinesPerGun * gun + static_cast<int>(f);
    }
    return -1;
}

// An edit that sets `field` of gun `gun` to `value` (the raw JSON), or removes it when empty.
std::function<void(int, Fields&)> Set(int gun, const std::string& field, const std::string& value) {
    // Captures by value, because the returned function is called after the strings passed to Set
    // may be gone.
    return [=](int i, Fields& fields) {
        if (i != gun) return;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (it->first != field) continue;
            if (value.empty()) {
                fields.erase(it);
            } else {
                it->second = value;
            }
            // Leaving at once matters after an erase, which makes the iterator invalid for another
            // turn of the loop.
            return;
        }
        // A field that the record lacks goes to the end, after skins. That is why the unknown
        // "ammo" is expected one line below it.
        fields.emplace_back(field, value);
    };
}

TEST(GunCatalog, TheShippedCatalogueHoldsEveryGunInOrderAndTheyFeelDifferent) {
    auto load = GunCatalog::Load(std::string(RIDGEPORT_SOURCE_DIR) + "/assets/data/guns.json");
    // Fatal, because everything after it reads through load.guns.
    ASSERT_TRUE(load.guns) << load.error;
    const auto& guns = *load.guns;
    ASSERT_EQ(guns.size(), static_cast<std::size_t>(kGunNameCount));
    for (int i = 0; i < kGunNameCount; ++i) {
        const GunInfo& g = *guns[static_cast<std::size_t>(i)];
        SCOPED_TRACE(std::string(ToString(g.data.gunName)));
        // Place in the list and enum value must agree: the gun lambda below and other code index
        // the list by GunName.
        EXPECT_EQ(g.data.gunName, static_cast<GunName>(i));
        EXPECT_EQ(g.data.gunIndex, i);
        // Only the handguns take the one-handed pose.
        const bool handgun = g.family == GunFamily::Pistol;
        EXPECT_EQ(g.gunAnimID, handgun ? kPistolGunAnimId : kRifleGunAnimId);
        ASSERT_FALSE(g.textures.empty());
        EXPECT_FALSE(g.textures.front().locked);
        EXPECT_EQ(g.selectedTexture.id, 0);
    }
    // The explicit return type makes the lambda hand back a reference into the list and not a
    // copy.
    auto gun = [&](GunName n) -> const GunSpecs& { return guns[static_cast<std::size_t>(n)]->data.specs; };
    EXPECT_FALSE(guns[0]->data.isLocked) << "the player starts with the pistol";
    EXPECT_GE(gun(GunName::Pistol).fireRate, 0.3f);
    EXPECT_LE(gun(GunName::Minigun).fireRate, 0.08f);
    // A smaller fireRate stands for a faster gun here: the SMG fires faster than the AK47 but does
    // less damage with each hit.
    EXPECT_LT(gun(GunName::SMG).fireRate, gun(GunName::AK47).fireRate);
    EXPECT_LT(gun(GunName::SMG).damage, gun(GunName::AK47).damage);
    EXPECT_GT(gun(GunName::Shotgun).damage, 2 * gun(GunName::AK47).damage);
    EXPECT_LT(gun(GunName::Shotgun).range, gun(GunName::AK47).range);
    EXPECT_GT(gun(GunName::Sniper).damage, gun(GunName::Shotgun).damage);
    EXPECT_GT(gun(GunName::Sniper).fireRate, gun(GunName::Shotgun).fireRate);
    EXPECT_EQ(guns[static_cast<std::size_t>(GunName::Minigun)]->family, GunFamily::Heavy);
}

TEST(GunCatalog, ReadsEveryFieldOfARecord) {
    // The edited price differs from the 1.99 of the other records, so the check below cannot pass
    // on a neighbour's value.
    auto load = GunCatalog::Parse(Catalogue(Set(3, "price_usd", "4.5")), "guns.json");
    ASSERT_TRUE(load.guns) << load.error;
    const GunInfo& scar = *(*load.guns)[3];
    EXPECT_EQ(scar.data.gunName, GunName::Scar);
    EXPECT_EQ(scar.family, GunFamily::Rifle);
    // 10 + 3 from GunFields, just as the price of 300 coins further down is 100 * 3.
    EXPECT_EQ(scar.data.specs.damage, 13);
    EXPECT_FLOAT_EQ(scar.data.specs.fireRate, 0.25f);
    EXPECT_FLOAT_EQ(scar.data.specs.magazine, 30.0f);
    EXPECT_EQ(scar.data.specs.range, 60);
    EXPECT_EQ(scar.gunAnimID, kRifleGunAnimId);
    EXPECT_EQ(scar.data.price_coins, 300);
    EXPECT_FLOAT_EQ(scar.data.price_usd, 4.5f);
    EXPECT_EQ(scar.data.productID, "gun.Scar");
    EXPECT_TRUE(scar.data.isLocked);
    // The record has no field for this or for the list of unlocked textures, so both must come out
    // in their empty state.
    EXPECT_FALSE(scar.data.isSelected);
    EXPECT_TRUE(scar.data.unlockTextureList.empty());
    ASSERT_EQ(scar.textures.size(), 2u);
    EXPECT_EQ(scar.textures[1].texture, "Gold");
    EXPECT_EQ(scar.textures[1].id, 1);
    EXPECT_EQ(scar.textures[1].price, 900);
    EXPECT_TRUE(scar.textures[1].locked);
    // The six hex digits give red, green and blue; alpha is not written and must come out as fully
    // opaque.
    EXPECT_EQ(scar.textures[1].tint, Color::FromRGBA8(0xc9, 0xa2, 0x3a, 0xff));
    EXPECT_EQ(scar.selectedTexture.texture, "Factory");
    EXPECT_EQ(scar.data.selectedTextureID, 0);
    // Entries are separate: changing one gun's record leaves the others alone.
    EXPECT_NE((*load.guns)[2].get(), (*load.guns)[3].get());
}

TEST(GunCatalog, AMalformedCatalogueNamesTheFileTheLineAndTheProblem) {
    struct Case {
        std::string text;
        std::string error;  // the expected start of the message
    };
    const auto at = [](int line) { return "guns.json:" + std::to_string(line) + ": "; };
    // A valid first skin, so that in the cases which add a second one the only fault is in skin 1.
    const std::string skin = "{\"name\": \"Factory\", \"colour\": \"#202020\", \"price\": 0, \"locked\": false}";
    const std::vector<Case> cases = {
        {"{}", at(1) + "the gun list must be an array"},
        {Catalogue(nullptr, 14), at(1) + "the gun list must hold one record for each of the 15 guns (got 14)"},
        {Catalogue(Set(3, "name", "\"Blaster\"")),
         at(LineOf(3, "name")) + "gun 3: name \"Blaster\" is not a gun: gun 3 must be \"Scar\""},
        {Catalogue(Set(2, "name", "\"AK47\"")), at(LineOf(2, "name")) + "gun 2: name \"AK47\" is out of place"},
        {Catalogue(Set(0, "family", "\"laser\"")),
         at(LineOf(0, "family")) + "gun 0: family \"laser\" must be \"pistol\", \"rifle\", \"shotgun\" or \"heavy\""},
        {Catalogue(Set(1, "range", "")), at(LineOf(1, "name")) + "gun 1: missing field \"range\""},
        {Catalogue(Set(1, "ammo", "90")), at(LineOf(1, "skins") + 1) + "gun 1: unknown field \"ammo\""},
        {Catalogue(Set(4, "damage", "0")), at(LineOf(4, "damage")) + "gun 4: damage must be between 1 and"},
        {Catalogue(Set(4, "fireRate", "0")), at(LineOf(4, "fireRate")) + "gun 4: fireRate must be above 0"},
        {Catalogue(Set(4, "fireRate", "\"fast\"")), at(LineOf(4, "fireRate")) + "gun 4: fireRate must be a number"},
        {Catalogue(Set(5, "magazine", "0")), at(LineOf(5, "magazine")) + "gun 5: magazine must be between 1 and"},
        {Catalogue(Set(6, "gunAnimID", "1.5")),
         at(LineOf(6, "gunAnimID")) + "gun 6: gunAnimID must be 1 (the pistol pose) or 2 (the rifle pose) (got 1.5)"},
        {Catalogue(Set(7, "price_usd", "-1")), at(LineOf(7, "price_usd")) + "gun 7: price_usd must be between 0 and"},
        {Catalogue(Set(8, "productID", "\"\"")), at(LineOf(8, "productID")) + "gun 8: productID must be a non-empty"},
        {Catalogue(Set(9, "productID", "\"gun.AK47\"")),
         at(LineOf(9, "productID")) + "gun 9: productID \"gun.AK47\" is already used by gun 1"},
        {Catalogue(Set(10, "isLocked", "\"yes\"")),
         at(LineOf(10, "isLocked")) + "gun 10: isLocked must be true or false"},
        {Catalogue(Set(11, "skins", "[]")), at(LineOf(11, "skins")) + "gun 11: skins: must hold at least one skin"},
        {Catalogue(
             Set(12, "skins", "[{\"name\": \"Factory\", \"colour\": \"#202020\", \"price\": 0, \"locked\": true}]")),
         at(LineOf(12, "skins")) + "gun 12: skin 0: locked must be false for the first skin"},
        {Catalogue(Set(13, "skins",
                       "[" + skin + ", {\"name\": \"Red\", \"colour\": \"red\", \"price\": 5, \"locked\": true}]")),
         at(LineOf(13, "skins")) + "gun 13: skin 1: colour must be a colour"},
        {Catalogue(Set(14, "skins", "[" + skin + ", {\"name\": \"Red\", \"colour\": \"#ff0000\", \"price\": 5}]")),
         at(LineOf(14, "skins")) + "gun 14: skin 1: missing field \"locked\""},
    };
    for (const Case& c : cases) {
        auto load = GunCatalog::Parse(c.text, "guns.json");
        EXPECT_FALSE(load.guns) << c.error;
        // Only the start is compared, as several expected texts stop before the upper limit or the
        // offending value that the message may go on to give.
        EXPECT_THAT(load.error, StartsWith(c.error));
    }
}

}  // namespace
}  // namespace rp
