/*
 * Gives a player three guns and switches between them through the weapon section event, as the UI
 * would. The checks look at which gun objects are active, which section is recorded, and what a
 * listener on the same player hears about guns handed over and disarms. Sections and slots count
 * from 1 while the gun list counts from 0, so section k means index k - 1, and section 0 means
 * fists.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/UIEventManager.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "player/EquipingSystem.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunInfo.h"
#include "weapons/Weapon.h"

namespace rp {
namespace {

using test::TestWorld;

// Makes a new GunInfo on each call, so two guns of one model share a name but not an object.
std::shared_ptr<GunInfo> Gun(GunName name) {
    auto info = std::make_shared<GunInfo>();
    info->data.gunName = name;
    return info;
}

/// Hears what the shooting and fighting side hears: a gun handed over, the fists back.
class Hands : public Component {
public:
    int disarms = 0;
    std::vector<Weapon*> taken;
    void OnEnable() override {
        EventManager::AddOnDisarmEventListener({this, &Hands::OnDisarm});
        EventManager::AddOnPickItemEventListener({this, &Hands::OnPickItem});
    }
    // Removal passes the same object and method pairs as OnEnable, so a disabled component is no
    // longer called.
    void OnDisable() override {
        EventManager::RemoveOnDisarmEventListener({this, &Hands::OnDisarm});
        EventManager::RemoveOnPickItemEventListener({this, &Hands::OnPickItem});
    }

private:
    void OnDisarm() { ++disarms; }
    void OnPickItem(Weapon* gun) { taken.push_back(gun); }
};

/// A player carrying a pistol, an AK47 and a shotgun in slots 1 to 3.
class Equiping : public ::testing::Test {
protected:
    // The holder has to be set before the guns are taken, since without one TakeGun adds nothing.
    // The order of the names fixes the slots the tests rely on.
    Equiping() {
        world.Build("Street", [&](Scene&) {
            SceneObject& player = SceneObject::Create("Player");
            SceneObject& holder = SceneObject::Create("GunHolder", &player.transform());
            equiping = &player.AddComponent<EquipingSystem>();
            equiping->gunHolder = &holder;
            hands = &player.AddComponent<Hands>();
        });
        for (GunName name : {GunName::Pistol, GunName::AK47, GunName::Shotgun}) equiping->TakeGun(Gun(name));
        world.Step();
    }
    std::vector<bool> Active() const {
        std::vector<bool> active;
        // An emptied slot reads as false instead of being skipped, so positions still line up with
        // slots.
        for (const Ref<Weapon>& gun : equiping->guns) active.push_back(gun && gun->gameObject().activeSelf());
        return active;
    }
    static void Choose(int section) { UIEventManager::InvokeOnWeaponSectionEvent(section); }

    TestWorld world;
    EquipingSystem* equiping = nullptr;
    Hands* hands = nullptr;
};

TEST_F(Equiping, ATakenGunFillsTheNextSlotOnceAndWaitsPutAway) {
    ASSERT_EQ(equiping->slotCount(), 3);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(equiping->guns[1]->gunInfo->data.gunName, GunName::AK47);
    EXPECT_EQ(equiping->guns[1]->transform().parent()->gameObject().name(), "GunHolder");

    // The info object is new, so the match must be made on the gun's name.
    EXPECT_EQ(equiping->TakeGun(Gun(GunName::AK47)), 2) << "a model already carried keeps its slot";
    EXPECT_EQ(equiping->slotCount(), 3);
    EXPECT_EQ(equiping->TakeGun(Gun(GunName::Sniper)), 4);
}

TEST_F(Equiping, SectionKPutsGunKAloneInTheHandWhateverWasHeld) {
    // Goes up, down, and then to the section already held, which must hand the gun over again and
    // leave it in the hand.
    for (int k : {1, 3, 2, 2}) {
        Choose(k);
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(k - 1)] = true;
        EXPECT_EQ(Active(), expected) << "section " << k;
        ASSERT_FALSE(hands->taken.empty());
        EXPECT_EQ(hands->taken.back(), equiping->guns[static_cast<std::size_t>(k - 1)].get());
        EXPECT_EQ(equiping->currentSection, k);
    }
    EXPECT_EQ(hands->disarms, 0);
}

// Fists: section 0, or any section with no slot behind it.
TEST_F(Equiping, FistsPutEveryGunAwayDisarmingOncePerSlot) {
    for (int section : {0, 4, 9, -1}) {
        // Each round starts with a gun in hand, so putting it away is a real change. The disarm
        // count is cleared after that choice and still reaches 3, one for each slot, though just
        // one gun was out.
        Choose(2);
        hands->disarms = 0;
        const std::size_t handedOver = hands->taken.size();
        Choose(section);
        EXPECT_EQ(hands->disarms, 3) << "section " << section;
        EXPECT_EQ(Active(), (std::vector<bool>{false, false, false})) << "section " << section;
        EXPECT_EQ(hands->taken.size(), handedOver) << "no gun is handed over";
        EXPECT_EQ(equiping->currentSection, 0);
    }
    Choose(0);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false})) << "fists again change nothing";
}

TEST_F(Equiping, FistsWithNoGunsDoNothing) {
    // Empties the list of slots, so there is nothing to disarm.
    equiping->guns.clear();
    Choose(0);
    EXPECT_EQ(hands->disarms, 0);
}

TEST_F(Equiping, AnEmptySlotHidesEveryGunAndChangesNothingElse) {
    Choose(1);
    // Destroying the gun leaves its slot in the list with an empty reference. Section 3 is
    // therefore still a valid slot, not fists, which is why no disarm is heard.
    Destroy(equiping->guns[2]->gameObject());
    world.Step();
    const std::size_t handedOver = hands->taken.size();
    Choose(3);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(hands->taken.size(), handedOver);
    EXPECT_EQ(hands->disarms, 0);
}

TEST_F(Equiping, NoHolderNoGun) {
    equiping->gunHolder.reset();
    // Slots count from 1, so 0 tells the caller that no slot was given.
    EXPECT_EQ(equiping->TakeGun(Gun(GunName::M4)), 0);
    EXPECT_EQ(equiping->slotCount(), 3);
}

}  // namespace
}  // namespace rp
