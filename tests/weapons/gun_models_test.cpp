/*
 * Builds the model of each shipped gun and checks its size, its named points and the parts that
 * set the kinds apart. ShippedGuns loads the catalogue and gives each gun a model; the tests then
 * build it under a plain "Hand" object, or attach it as a player's weapon in the last one. Sizes
 * come from BodyBounds, which merges the boxes of the renderers. Each test creates its TestWorld
 * before any scene object.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/DataDirectory.h"
#include "content/prefabs/GunModels.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunCatalog.h"
#include "weapons/GunModel.h"
#include "weapons/PlayerWeapon.h"

namespace rp {
namespace {

std::vector<std::shared_ptr<GunInfo>> ShippedGuns() {
    auto load = GunCatalog::Load(FindDataDirectory().path + "/" + GunCatalog::kFileName);
    // Not fatal, since an ASSERT can only be used in a function that returns void. A failed load
    // is noted here and the function goes on to return an empty list.
    EXPECT_TRUE(load.guns) << load.error;
    auto guns = load.guns ? *load.guns : std::vector<std::shared_ptr<GunInfo>>{};
    for (auto& gun : guns) gun->model = GunModels::Make(*gun);
    return guns;
}

// The box around every part that is drawn while the gun is held (the flash is not).
Bounds BodyBounds(SceneObject& model) {
    bool first = true;
    Bounds all;
    for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>()) {
        // The first box is the starting value. Growing a default Bounds instead would pull its own
        // position into the result and could make the gun look bigger than it is.
        if (first) all = r->bounds();
        // The two opposite corners are enough to take in a whole axis-aligned box.
        all.Encapsulate(r->bounds().min());
        all.Encapsulate(r->bounds().max());
        first = false;
    }
    return all;
}

TEST(GunModels, EveryGunIsAHandSizedModelHeldAtItsGripWithItsNamedPoints) {
    test::TestWorld world;
    for (const auto& gun : ShippedGuns()) {
        SCOPED_TRACE(std::string(ToString(gun->data.gunName)));
        // The hand is left unrotated at the origin, so the muzzle's local position can be compared
        // directly with the measured box.
        SceneObject& holder = SceneObject::Create("Hand");
        SceneObject& model = GunModel::Build(*gun, holder.transform());
        for (std::string_view name : {GunModel::kMuzzle, GunModel::kLeftHandTarget, GunModel::kMuzzleFlash}) {
            SceneObject* point = model.transform().Find(name) ? &model.transform().Find(name)->gameObject() : nullptr;
            // Fatal, as the next line and the lookups after the loop dereference these points.
            ASSERT_NE(point, nullptr) << name;
            EXPECT_EQ(point->transform().parent(), &model.transform()) << name << " is a direct child";
        }
        SceneObject& flash = *GunModel::MuzzleFlash(model);
        EXPECT_FALSE(flash.activeSelf()) << "the flash waits for a shot";
        ASSERT_NE(flash.GetComponent<MeshRenderer>(), nullptr);
        EXPECT_FALSE(flash.GetComponent<MeshRenderer>()->castShadows);
        EXPECT_NE(model.GetComponent<AudioSource>(), nullptr) << "the shot needs a source on the gun";

        const Bounds body = BodyBounds(model);
        const Vector3 muzzle = GunModel::Muzzle(model)->transform().localPosition();
        // The hand closes round the origin; the barrel runs forward from it.
        EXPECT_LT(body.min().y, 0.0f);
        EXPECT_GT(body.max().y, 0.0f);
        EXPECT_LT(body.min().z, 0.0f);
        EXPECT_GT(muzzle.z, 0.1f);
        // The centimetre of slack allows for a muzzle point set slightly inside the barrel's end.
        EXPECT_GE(muzzle.z, body.max().z - 0.01f) << "nothing sticks out past the muzzle";
        EXPECT_LT(std::abs(muzzle.x), 0.01f) << "the barrel is on the centre line";
        // Length runs along z, the way the barrel points. The two ranges meet at 0.3, so every
        // pistol must come out shorter than every other gun.
        const float length = body.size().z;
        if (gun->family == GunFamily::Pistol) {
            EXPECT_GT(length, 0.15f);
            EXPECT_LT(length, 0.3f);
        } else {
            EXPECT_GT(length, 0.3f);
            EXPECT_LT(length, 1.6f);
        }
        EXPECT_LT(body.size().x, 0.3f);
        // The left hand sits under the gun's front half, not behind the grip.
        const Vector3 leftHand = GunModel::LeftHandTarget(model)->transform().localPosition();
        EXPECT_GE(leftHand.z, 0.0f);
        EXPECT_LT(leftHand.y, muzzle.y);
    }
}

TEST(GunModels, TheGunsDifferWhereTheirKindsDo) {
    test::TestWorld world;
    auto guns = ShippedGuns();
    ASSERT_EQ(guns.size(), static_cast<std::size_t>(kGunNameCount));
    SceneObject& holder = SceneObject::Create("Hand");
    // Each call builds one more gun under the same holder, so the checks search only the model
    // that is returned and never the holder.
    auto build = [&](GunName n) -> SceneObject& {
        return GunModel::Build(*guns[static_cast<std::size_t>(n)], holder.transform());
    };
    auto barrels = [](SceneObject& model) {
        int count = 0;
        // Looks at direct children only, and the comparison adds 1 for each part with that name.
        for (Transform* child : model.transform().children()) count += child->gameObject().name() == "Barrel";
        return count;
    };
    EXPECT_EQ(barrels(build(GunName::Minigun)), 6) << "a rotating cluster";
    EXPECT_NE(build(GunName::Sniper).transform().Find("Scope"), nullptr);
    EXPECT_EQ(build(GunName::AK47).transform().Find("Scope"), nullptr);
    EXPECT_NE(build(GunName::Shotgun).transform().Find("Pump"), nullptr);
    // With the next line this makes a chain of lengths: the sniper rifle must be more than 0.4
    // longer than the SMG.
    EXPECT_GT(BodyBounds(build(GunName::Sniper)).size().z, BodyBounds(build(GunName::M4)).size().z + 0.2f);
    EXPECT_GT(BodyBounds(build(GunName::M4)).size().z, BodyBounds(build(GunName::SMG)).size().z + 0.2f);
    // A gun's body wears its first skin.
    const GunInfo& scar = *guns[static_cast<std::size_t>(GunName::Scar)];
    MeshRenderer* receiver =
        build(GunName::Scar).transform().Find("Receiver")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(receiver->material()->color, scar.textures.front().tint);
}

TEST(GunModels, APlayersGunFindsItsMuzzleHandPointFlashAndSource) {
    test::TestWorld world;
    auto guns = ShippedGuns();
    ASSERT_FALSE(guns.empty());
    SceneObject& hand = SceneObject::Create("Hand");
    PlayerWeapon& weapon = PlayerWeapon::Attach(guns[1], hand.transform());
    // The weapon is switched on before any of its points are read.
    weapon.gameObject().SetActive(true);
    // These compare addresses: the weapon must hold the very objects inside its own model, not
    // others with the same names or places.
    EXPECT_EQ(weapon.GetSpawnPoint(), GunModel::Muzzle(weapon.gameObject()));
    EXPECT_EQ(weapon.GetIKTarget(), GunModel::LeftHandTarget(weapon.gameObject()));
    EXPECT_EQ(weapon.bulletParticles.get(), GunModel::MuzzleFlash(weapon.gameObject()));
    EXPECT_NE(weapon.audioSource.get(), nullptr);
}

}  // namespace
}  // namespace rp
