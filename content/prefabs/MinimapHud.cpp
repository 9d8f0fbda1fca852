#include "content/prefabs/MinimapHud.h"

#include "content/city/CityLayout.h"
#include "content/prefabs/Widgets.h"
#include "core/GameController.h"
#include "gameplay/GameManager.h"
#include "missions/Minimap.h"
#include "packages/minimap/MinimapMap.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/RouteFinder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rp {

namespace {

// Canvas units of the 1920x1080 reference screen.
constexpr float kMapSize = 330.0f;
constexpr float kMapMargin = 36.0f;
// Below the health bar, clear of the cash and weapon corner and of the joystick below.
constexpr float kMapTop = 100.0f;
constexpr float kIndicatorSize = 64.0f;

MinimapArea Area(MinimapAreaKind kind, const CityRect& r) { return {kind, {r.minX, r.minZ}, {r.maxX, r.maxZ}}; }

MinimapAreaKind LotKind(BlockKind kind) {
    switch (kind) {
        case BlockKind::Park:
            return MinimapAreaKind::Park;
        case BlockKind::Plaza:
            return MinimapAreaKind::Plaza;
        case BlockKind::Buildings:
            break;
    }
    return MinimapAreaKind::Lot;
}

void BuildIndicator(Transform& hud, GameManager& game) {
    Image& marker = Widgets::Box("ObjectiveIndicator", hud, Color(1.0f, 0.82f, 0.1f), {0.0f, 0.0f},
                                 {kIndicatorSize, kIndicatorSize});
    // Centred on the objective's screen point.
    marker.rectTransform()->pivot = {0.5f, 0.5f};
    marker.shape = ImageShape::Icon;
    marker.icon = Icon::ArrowDown;
    marker.raycastTarget = false;
    // The tracker reads the distance from the indicator's first child.
    Text& label = Widgets::Label("Distance", marker.transform(), "", 34, {0.5f, 0.0f}, {200, 44}, {0, -48});
    label.bold = true;
    label.raycastTarget = false;
    marker.gameObject().SetActive(false);
    game.OjbectiveRect = marker.rectTransform();
    GameController::AddCrosshair(marker.rectTransform());
}

}  // namespace

std::shared_ptr<MinimapMap> CityMinimapMap(const CityLayout& city) {
    auto map = std::make_shared<MinimapMap>();
    // The whole city as sidewalk first: the blocks' rings and the outer walk need no pieces of
    // their own, and the lots and streets cover the rest.
    map->areas.push_back(Area(MinimapAreaKind::Sidewalk, city.bounds));
    for (const CitySurface& s : city.surfaces) {
        if (s.kind == SurfaceKind::Road) map->areas.push_back(Area(MinimapAreaKind::Road, s.area));
    }
    for (const Block& b : city.blocks) map->areas.push_back(Area(LotKind(b.kind), b.lot));
    for (const Building& b : city.buildings) map->areas.push_back(Area(MinimapAreaKind::Building, b.footprint));

    std::vector<Vector2> crossings;
    crossings.reserve(city.junctions.size());
    for (const Junction& j : city.junctions) crossings.push_back({j.center.x, j.center.z});
    std::vector<StreetEdge> streets;
    streets.reserve(city.segments.size());
    for (const RoadSegment& s : city.segments) streets.push_back({s.junctionFrom, s.junctionTo});
    map->streets = StreetNetwork(std::move(crossings), streets);
    return map;
}

void BuildMissionHud(Transform& hud, const CityLayout& city, GameManager& game) {
    std::shared_ptr<MinimapMap> map = CityMinimapMap(city);

    SceneObject& mapObject = SceneObject::Create("Minimap", &hud);
    Widgets::Place(mapObject, {0.0f, 1.0f}, {kMapSize, kMapSize}, {kMapMargin, -kMapTop});
    MinimapRenderer& renderer = mapObject.AddComponent<MinimapRenderer>();
    renderer.map = map;
    RouteFinder& route = mapObject.AddComponent<RouteFinder>();
    // The network lives as long as either holder.
    route.streets = std::shared_ptr<const StreetNetwork>(map, &map->streets);
    renderer.route = &route;
    game.minimapRenderer = &renderer;
    game.routes = &route;

    SceneObject& bridge = SceneObject::Create("MinimapBridge", &hud);
    bridge.AddComponent<Minimap>().minimapRenderer = &renderer;

    BuildIndicator(hud, game);
}

}  // namespace rp
