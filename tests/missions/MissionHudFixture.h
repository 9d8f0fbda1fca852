#pragma once

#include <gtest/gtest.h>

#include "content/city/CityLayout.h"
#include "content/prefabs/MinimapHud.h"
#include "content/prefabs/Widgets.h"
#include "core/GameController.h"
#include "gameplay/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

/// The gameplay HUD's mission pointers as the game builds them (over an empty city), the main
/// camera at eye height looking north from the origin, and a player standing under it.
class MissionHud : public ::testing::Test {
protected:
    MissionHud() {
        world.Build("Gameplay", [this](Scene&) {
            SceneObject& eye = SceneObject::Create("Main Camera");
            eye.SetTag("MainCamera");
            eye.transform().SetPosition({0, 1.5f, 0});
            camera = &eye.AddComponent<Camera>();
            SceneObject& hud = Widgets::Canvas("HUD");
            game = &SceneObject::Create("GameManager").AddComponent<GameManager>();
            game->spawnPlayer = false;
            BuildMissionHud(hud.transform(), city, *game);
        });
    }

    SceneObject& SpawnPlayer(const Vector3& at = {}) {
        SceneObject& p = SceneObject::Create("Player");
        p.transform().SetPosition(at);
        GameController::AddPlayer(&p);
        return p;
    }
    RectTransform& indicator() const { return *static_cast<RectTransform*>(game->OjbectiveRect.get()); }
    /// The indicator's centre on the screen, in pixels.
    Vector2 IndicatorAt() const { return indicator().pixelRect().center(); }

    CityLayout city;
    TestWorld world;
    Camera* camera = nullptr;
    GameManager* game = nullptr;
};

}  // namespace rp::test
