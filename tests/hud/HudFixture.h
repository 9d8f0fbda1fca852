#pragma once

#include <string>

#include <gtest/gtest.h>

#include "content/prefabs/Crosshair.h"
#include "content/prefabs/GameplayMenus.h"
#include "content/prefabs/OnScreenControls.h"
#include "content/prefabs/PickupHud.h"
#include "content/prefabs/VehicleControls.h"
#include "content/prefabs/WeaponWheelPrefab.h"
#include "content/prefabs/Widgets.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/StandInAds.h"

namespace rp::test {

/// The gameplay scene's HUD as the game builds it, in a scene called "FreeMode" beside an empty
/// "Loading" scene, with the interstitials the menus ask for counted.
class Hud : public ::testing::Test {
protected:
    Hud() {
        input = &world.engine().AddService<InputSystem>();
        world.engine().AddService<TweenRunner>();
        world.engine().scenes().Register("Loading", [](Scene&) {});
        world.Build("FreeMode", [this](Scene&) {
            hud = &Widgets::Canvas("HUD");
            BuildOnScreenControls(hud->transform());
            BuildVehicleControls(hud->transform());
            BuildCrosshair(hud->transform());
            BuildPickupHud(hud->transform());
            BuildWeaponWheel(hud->transform());
            SceneObject& fadeCanvas = Widgets::Canvas("Fade Canvas", 100);
            cover = &Widgets::Fill("Fade", fadeCanvas.transform(), Color(0.02f, 0.02f, 0.03f)).gameObject();
            BuildGameplayMenus(*hud, *cover);
        });
        world.Step();
    }

    /// A stand-in ads manager that counts the interstitials asked of it; it outlives scene loads
    /// as the real one does.
    void CountInterstitials() {
        SceneObject& o = SceneObject::Create("AdsManager");
        DontDestroyOnLoad(o);
        ads = &o.AddComponent<StandInAds>();
    }
    int Interstitials() const { return ads ? ads->interstitials : 0; }
    void PressBack() {
        input->InjectKey(KeyCode::Escape, true);
        world.Step();
        input->InjectKey(KeyCode::Escape, false);
        world.Step();
    }
    /// The object at `path` under the HUD's canvas or the menus' canvas.
    SceneObject& Find(const std::string& path) const {
        for (const char* root : {"HUD", "Menus"}) {
            if (SceneObject* canvas = FindObjectByName(root)) {
                if (Transform* t = canvas->transform().Find(path)) return t->gameObject();
            }
        }
        ADD_FAILURE() << "no " << path;
        return *hud;
    }
    bool Shown(const std::string& path) const { return Find(path).activeInHierarchy(); }

    TestWorld world;
    InputSystem* input = nullptr;
    SceneObject* hud = nullptr;
    SceneObject* cover = nullptr;
    StandInAds* ads = nullptr;
};

}  // namespace rp::test
