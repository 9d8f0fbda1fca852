/*
 * Checks that keys, the mouse wheel and a button on the HUD choose among the guns a player carries
 * and open the weapon wheel. The fixture builds the HUD and the player and hands him two guns;
 * tests then inject input, step the world and read currentSection or the wheel's sections. The
 * choice lives in the EquipingSystem and can change while the wheel is closed, so the wheel has to
 * catch up when it opens.
 */
#include <memory>

#include <gtest/gtest.h>

#include "content/prefabs/PickupHud.h"
#include "content/prefabs/WeaponWheelPrefab.h"
#include "content/prefabs/Widgets.h"
#include "core/GameController.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/EquipingSystem.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunInfo.h"
#include "weapons/WeaponSection.h"
#include "weapons/WeaponWheel.h"

namespace rp {
namespace {

using test::TestWorld;

/// The HUD with a hidden wheel, and a player carrying two guns.
class WeaponKeysTest : public ::testing::Test {
protected:
    WeaponKeysTest() {
        input = &world.engine().AddService<InputSystem>();
        world.Build("Street", [&](Scene&) {
            SceneObject& hud = Widgets::Canvas("HUD");
            BuildPickupHud(hud.transform());
            wheel = &BuildWeaponWheel(hud.transform());
            SceneObject& player = SceneObject::Create("Player");
            equiping = &player.AddComponent<EquipingSystem>();
            equiping->gunHolder = &SceneObject::Create("GunHolder", &player.transform());
            GameController::AddPlayer(&player);
        });
        // Taken in this order, the guns fill sections 1 and 2. Section 0 is the fists and the
        // later ones stay empty, which the tests below rely on.
        for (GunName name : {GunName::Pistol, GunName::AK47}) {
            auto info = std::make_shared<GunInfo>();
            info->data.gunName = name;
            equiping->TakeGun(info);
        }
        world.Step();
    }
    // A frame with the key down and one with it up, so that tapping the same key again counts as a
    // new press.
    void Tap(KeyCode key) {
        input->InjectKey(key, true);
        world.Step();
        input->InjectKey(key, false);
        world.Step();
    }
    void Scroll(float notches) {
        input->InjectMouseScroll(notches);
        world.Step();
    }

    TestWorld world;
    InputSystem* input = nullptr;
    SceneObject* wheel = nullptr;
    EquipingSystem* equiping = nullptr;
};

// Each pair starts and ends with the wheel closed, so the key and the button are both shown to
// open it and to close it.
TEST_F(WeaponKeysTest, TabAndTheWheelButtonOpenAndCloseTheWheel) {
    Tap(KeyCode::Tab);
    EXPECT_TRUE(wheel->activeSelf());
    Tap(KeyCode::Tab);
    EXPECT_FALSE(wheel->activeSelf());
    Button* button = FindObjectByName("WeaponWheelButton")->GetComponent<Button>();
    button->Press();
    EXPECT_TRUE(wheel->activeSelf());
    button->Press();
    EXPECT_FALSE(wheel->activeSelf());
}

// The sections hear choices only while the wheel is open: one made with a key before must
// still be the one lit, and a gun taken since must have its name.
TEST_F(WeaponKeysTest, TheWheelOpensOnTheChoiceMadeWithAKeyAndNamesTheCarriedGuns) {
    Tap(KeyCode::Alpha2);
    ASSERT_EQ(equiping->currentSection, 2);
    Tap(KeyCode::Tab);
    ASSERT_TRUE(wheel->activeSelf());
    const WeaponWheel& sections = *wheel->GetComponent<WeaponWheel>();
    // Checks the unchosen sections too, so one that stayed lit from an earlier choice fails.
    for (int i = 0; i < kWeaponWheelSections; ++i) {
        const WeaponSection& s = *sections.weaponSections[static_cast<std::size_t>(i)];
        EXPECT_EQ(s._image->color, i == 2 ? s.selectedColor : s.deselectedColor) << "section " << i;
    }
    auto label = [&](int i) {
        return sections.weaponSections[static_cast<std::size_t>(i)]
            ->transform()
            .Find(WeaponWheel::kLabelName)
            ->gameObject()
            .GetComponent<Text>()
            ->text();
    };
    EXPECT_EQ(label(1), "Pistol");
    EXPECT_EQ(label(2), "AK47");
    // No gun is carried in this section, so its label has to be empty.
    EXPECT_EQ(label(3), "");
}

TEST_F(WeaponKeysTest, NumberKeysChooseTheirSlotZeroTheFistsAndAnEmptySlotNothing) {
    const struct {
        KeyCode key;
        int section;
    } presses[] = {{KeyCode::Alpha2, 2}, {KeyCode::Alpha1, 1}, {KeyCode::Alpha5, 1}, {KeyCode::Alpha0, 0}};
    // The order matters: 5 is pressed with section 1 chosen and must leave it at 1, and 0 then
    // goes back to the fists.
    for (const auto& p : presses) {
        Tap(p.key);
        EXPECT_EQ(equiping->currentSection, p.section) << KeyCodeName(p.key);
    }
}

// Turning down moves forward from the fists through 1 and 2, then skips the empty slots and
// returns to 0. Turning up goes the other way, from 0 straight to 2.
TEST_F(WeaponKeysTest, TheMouseWheelStepsThroughFistsAndSlotsAndRoundAgain) {
    const struct {
        float notches;
        int section;
    } turns[] = {{-1, 1}, {-1, 2}, {-1, 0}, {1, 2}, {1, 1}};
    for (const auto& t : turns) {
        Scroll(t.notches);
        EXPECT_EQ(equiping->currentSection, t.section) << t.notches;
    }
}

}  // namespace
}  // namespace rp
