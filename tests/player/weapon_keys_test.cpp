#include <memory>

#include <gtest/gtest.h>

#include "content/prefabs/PickupHud.h"
#include "content/prefabs/Widgets.h"
#include "core/GameController.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "player/EquipingSystem.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunInfo.h"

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
            wheel = &SceneObject::Create("WeaponWheel", &hud.transform());
            wheel->SetActive(false);
            SceneObject& player = SceneObject::Create("Player");
            equiping = &player.AddComponent<EquipingSystem>();
            equiping->gunHolder = &SceneObject::Create("GunHolder", &player.transform());
            GameController::AddPlayer(&player);
        });
        for (GunName name : {GunName::Pistol, GunName::AK47}) {
            auto info = std::make_shared<GunInfo>();
            info->data.gunName = name;
            equiping->TakeGun(info);
        }
        world.Step();
    }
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

TEST_F(WeaponKeysTest, NumberKeysChooseTheirSlotZeroTheFistsAndAnEmptySlotNothing) {
    const struct {
        KeyCode key;
        int section;
    } presses[] = {{KeyCode::Alpha2, 2}, {KeyCode::Alpha1, 1}, {KeyCode::Alpha5, 1}, {KeyCode::Alpha0, 0}};
    for (const auto& p : presses) {
        Tap(p.key);
        EXPECT_EQ(equiping->currentSection, p.section) << KeyCodeName(p.key);
    }
}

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
