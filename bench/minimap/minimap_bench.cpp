#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/city/CityGenerator.h"
#include "content/prefabs/Crosshair.h"
#include "content/prefabs/MinimapHud.h"
#include "content/prefabs/OnScreenControls.h"
#include "content/prefabs/PickupHud.h"
#include "content/prefabs/PlayerHealthBar.h"
#include "content/prefabs/PlayerMinimapCamera.h"
#include "content/prefabs/VehicleControls.h"
#include "content/prefabs/WeaponWheelPrefab.h"
#include "content/prefabs/Widgets.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "gameplay/GameManager.h"
#include "packages/minimap/MinimapItem.h"
#include "packages/minimap/MinimapMap.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/RouteFinder.h"
#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRenderer.h"

namespace rp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The gameplay HUD over the default city, with or without its mission pointers; a player
/// driving round the city at 18 m/s with a route to the far corner and six marks.
struct HudFrame {
    explicit HudFrame(bool withMinimap) : engine(EngineSettings::Headless()), city(CityGenerator::Generate({})) {
        Screen::SetSize(1920, 1080);
        ui = &engine.AddService<UiRenderer>();
        SceneObject& hud = Widgets::Canvas("HUD");
        canvas = hud.GetComponent<Canvas>();
        BuildOnScreenControls(hud.transform());
        BuildVehicleControls(hud.transform());
        BuildPlayerHealthBar(hud.transform());
        BuildCrosshair(hud.transform());
        BuildPickupHud(hud.transform());
        BuildWeaponWheel(hud.transform());
        GameManager& game = SceneObject::Create("GameManager").AddComponent<GameManager>();
        game.spawnPlayer = false;
        player = &SceneObject::Create("Player");
        player->transform().SetPosition(city.playerSpawn.position);
        if (withMinimap) {
            BuildMissionHud(hud.transform(), city, game);
            AddPlayerMinimapCamera(*player);
            RouteFinder& route = *game.routes;
            // Found again every frame: the worst a moving player can ask of it.
            route.redrawDistance = 0.0f;
            SceneObject& goal = SceneObject::Create("Goal");
            goal.transform().SetPosition({city.bounds.maxX - 10.0f, 0.0f, city.bounds.maxZ - 10.0f});
            route.SetStartPoint(&player->transform());
            route.SetDestination(&goal.transform());
            route.StartRoute();
            for (std::size_t i = 0; i < 6 && i < city.missionSpots.size(); ++i) {
                SceneObject& o = SceneObject::Create("Mark");
                o.transform().SetPosition(city.missionSpots[i].spot.position);
                EventManager::InvokeOnModifyMinimapHighlightItemEvent(&o.AddComponent<MinimapItem>(),
                                                                      HighlightModificationType::Add);
            }
            map = game.minimapRenderer.get();
        }
        GameController::AddPlayer(player);
        EventManager::InvokeOnPlayerSpawnedEvent(player);
        engine.RunFrame(kFrame);
    }

    /// One frame: the player moves and turns, the frame's updates run (the route is found again
    /// after the movement), and the HUD's triangles are built as the UI renderer builds them.
    void Step() {
        angle += 0.4f * kFrame;
        const Vector3 c = city.playerSpawn.position;
        player->transform().SetPositionAndRotation(
            {c.x + 120.0f * std::cos(angle), 0.0f, c.z + 120.0f * std::sin(angle)},
            Quaternion::Euler(0.0f, -angle * 57.2958f, 0.0f));
        engine.RunFrame(kFrame);
        ui->BuildCanvasMesh(*canvas, mesh);
    }

    Engine engine;
    CityLayout city;
    UiRenderer* ui = nullptr;
    Canvas* canvas = nullptr;
    SceneObject* player = nullptr;
    MinimapRenderer* map = nullptr;
    UiMesh mesh;
    float angle = 0.0f;
};

// The HUD's frame with and without the minimap (argument 1 and 0). The UI renderer draws each
// canvas in one call, and the minimap adds no canvas of its own: its cost is the difference in
// time and in vertices.
void BM_HudFrame(benchmark::State& state) {
    HudFrame frame(state.range(0) != 0);
    for (auto _ : state) {
        frame.Step();
        benchmark::DoNotOptimize(frame.mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(frame.mesh.vertices.size());
    state.counters["ui_draw_calls"] = static_cast<double>(Canvas::ActiveInDrawOrder().size());
    if (frame.map) state.counters["route_points"] = static_cast<double>(frame.map->route->route().size());
}
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The map's own triangles and the route search alone, as they run inside the frame above.
void BM_MinimapMesh(benchmark::State& state) {
    HudFrame frame(true);
    frame.Step();
    UiMesh mesh;
    for (auto _ : state) {
        mesh.Clear();
        frame.map->BuildMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
    state.counters["areas"] = static_cast<double>(frame.map->map->areas.size());
}
BENCHMARK(BM_MinimapMesh)->Unit(benchmark::kMicrosecond);

void BM_StreetRoute(benchmark::State& state) {
    const CityLayout city = CityGenerator::Generate({});
    const std::shared_ptr<MinimapMap> map = CityMinimapMap(city);
    std::vector<Vector2> route;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.37f;
        Vector2 from{city.bounds.minX + 15.0f + std::fmod(t * 13.0f, 500.0f), city.bounds.minZ + 20.0f};
        map->streets.ShortestRoute(from, {city.bounds.maxX - 10.0f, city.bounds.maxZ - 10.0f}, route);
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["crossings"] = static_cast<double>(map->streets.crossings().size());
    state.counters["streets"] = static_cast<double>(map->streets.streets().size());
}
BENCHMARK(BM_StreetRoute)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rp
