#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/UIEventManager.h"
#include "platform/app/Trace.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "player/EquipingSystem.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/TempDir.h"
#include "ui/UIManager.h"
#include "weapons/GunInfo.h"

namespace rp {
namespace {

using test::Hud;

// Every control a layout may show, by where the HUD keeps it.
const std::vector<std::string> kControls = {"Joystick",          "JumpButton",      "RunButton",
                                            "WeaponWheelButton", "PunchButton",     "DotCroshair",
                                            "FireButton",        "Crosshair/Cross", "DrivingControls"};

struct Layout {
    UIState state;
    UISubState subState;
    std::vector<std::string> shown;
};

class HudStates : public Hud {
protected:
    std::vector<std::string> ShownControls() const {
        std::vector<std::string> shown;
        for (const std::string& c : kControls)
            if (Shown(c)) shown.push_back(c);
        return shown;
    }
};

TEST_F(HudStates, TheFirstFrameShowsOnFootWithFists) {
    ASSERT_TRUE(UIManager::Instance);
    EXPECT_EQ(UIManager::Instance->UIstate, UIState::Locomotion);
    EXPECT_EQ(UIManager::Instance->UISubstate, UISubState::Fighting);
    EXPECT_EQ(ShownControls(), (std::vector<std::string>{"Joystick", "JumpButton", "RunButton", "WeaponWheelButton",
                                                         "PunchButton", "DotCroshair"}));
}

// Driving shows neither punch nor fire whatever the sub-state, and each switch away and back
// gives exactly its own controls again.
TEST_F(HudStates, EachPairShowsItsControlsAndNoOthers) {
    const std::vector<std::string> onFoot = {"Joystick", "JumpButton", "RunButton", "WeaponWheelButton"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = onFoot;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::vector<std::string> driving = {"DrivingControls"};
    const Layout cases[] = {
        {UIState::Locomotion, UISubState::Shooting, with({"FireButton", "Crosshair/Cross"})},
        {UIState::Driving, UISubState::Fighting, driving},
        {UIState::Locomotion, UISubState::Fighting, with({"PunchButton", "DotCroshair"})},
        {UIState::Driving, UISubState::Shooting, driving},
        {UIState::Locomotion, UISubState::Shooting, with({"FireButton", "Crosshair/Cross"})},
    };
    for (const Layout& c : cases) {
        UIManager::Instance->SetUIStates(c.state, c.subState);
        EXPECT_EQ(UIManager::Instance->UIstate, c.state);
        EXPECT_EQ(UIManager::Instance->UISubstate, c.subState);
        EXPECT_EQ(ShownControls(), c.shown) << static_cast<int>(c.state) << "/" << static_cast<int>(c.subState);
    }
}

// What a vehicle does on the way in and out: the pair it found is the pair it hands back.
TEST_F(HudStates, LeavingAVehicleRestoresThePairShowingWhenThePlayerGotIn) {
    UIManager& ui = *UIManager::Instance.get();
    ui.SetUIStates(UIState::Locomotion, UISubState::Shooting);
    const UIState state = ui.UIstate;
    const UISubState sub = ui.UISubstate;
    ui.SetUIStates(UIState::Driving, UISubState::Fighting);
    ui.SetUIStates(state, sub);
    EXPECT_TRUE(Shown("FireButton"));
    EXPECT_FALSE(Shown("PunchButton"));
    EXPECT_FALSE(Shown("DrivingControls"));
}

// A seated player asks for the driving layout every frame; the trace notes the change once.
TEST_F(HudStates, TheTraceNotesEachChangeOfLayoutOnce) {
    test::TempDir dir;
    std::string error;
    TraceWriter* trace = TraceWriter::Open(world.engine(), (dir.path() / "run.jsonl").string(), error);
    ASSERT_NE(trace, nullptr) << error;
    for (int frame = 0; frame < 5; ++frame) {
        EventManager::InvokeOnSetUIStateEvent(UIState::Driving, UISubState::Fighting);
        world.Step();
    }
    EventManager::InvokeOnSetUIStateEvent(UIState::Locomotion, UISubState::Fighting);
    EventManager::InvokeOnSetUIStateEvent(UIState::Locomotion, UISubState::Shooting);
    world.Step();
    ASSERT_TRUE(trace->Close());
    std::vector<std::string> layouts;
    std::ifstream in(dir.path() / "run.jsonl");
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"hud_state\"") == std::string::npos) continue;
        layouts.push_back(line.substr(line.find("\"state\"")));
    }
    EXPECT_EQ(layouts, (std::vector<std::string>{R"("state":"Driving","sub_state":"Fighting"})",
                                                 R"("state":"Locomotion","sub_state":"Fighting"})",
                                                 R"("state":"Locomotion","sub_state":"Shooting"})"}));
}

TEST_F(HudStates, DeathHidesTheControlsAndKeepsTheState) {
    UIManager::Instance->SetUIStates(UIState::Locomotion, UISubState::Shooting);
    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(UIManager::Instance->UISubstate, UISubState::Shooting);
}

// The wheel's choice switches the layout and the weapon icon: a gun gives the fire button and
// its family's outline, the fists give the punch button and the fist; in a vehicle the choice
// leaves the driving controls alone.
TEST_F(HudStates, TheWheelsChoiceSwitchesLayoutAndWeaponIcon) {
    SceneObject& player = SceneObject::Create("Player");
    SceneObject& holder = SceneObject::Create("GunHolder", &player.transform());
    EquipingSystem& guns = player.AddComponent<EquipingSystem>();
    guns.gunHolder = &holder;
    auto shotgun = std::make_shared<GunInfo>();
    shotgun->data.gunName = GunName::Shotgun;
    shotgun->family = GunFamily::Shotgun;
    guns.TakeGun(shotgun);
    GameController::AddPlayer(&player);
    world.Step();

    UIEventManager::InvokeOnWeaponSectionEvent(1);
    EXPECT_EQ(UIManager::Instance->UISubstate, UISubState::Shooting);
    EXPECT_TRUE(Shown("FireButton"));
    EXPECT_FALSE(Shown("WeaponIcon/Item 0"));
    ASSERT_TRUE(Shown("WeaponIcon/Item 1"));
    EXPECT_EQ(Find("WeaponIcon/Item 1").GetComponent<Image>()->icon, Icon::Shotgun);

    // Past the wheel's last section: nothing changes, nothing is reached past the list.
    UIEventManager::InvokeOnWeaponSectionEvent(kWeaponWheelSections);
    EXPECT_TRUE(Shown("WeaponIcon/Item 1"));

    UIEventManager::InvokeOnWeaponSectionEvent(0);
    EXPECT_EQ(UIManager::Instance->UISubstate, UISubState::Fighting);
    EXPECT_TRUE(Shown("PunchButton"));
    EXPECT_TRUE(Shown("WeaponIcon/Item 0"));
    EXPECT_FALSE(Shown("WeaponIcon/Item 1"));

    UIManager::Instance->SetUIStates(UIState::Driving, UISubState::Fighting);
    UIEventManager::InvokeOnWeaponSectionEvent(1);
    EXPECT_EQ(UIManager::Instance->UIstate, UIState::Driving);
    EXPECT_TRUE(Shown("DrivingControls"));
    EXPECT_FALSE(Shown("FireButton"));
}

}  // namespace
}  // namespace rp
