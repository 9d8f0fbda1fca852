/*
 * Checks where map marks land on the screen and that flat geometry stays inside the round rim. The
 * fixture builds one HUD canvas with a map and a player at the world origin, and the tests then
 * work on that map directly. Mark positions come from CurrentView, whose result is handed to
 * MarkPosition, while the drawing test fills a UiMesh through BuildMesh and inspects its vertices.
 * No test steps the world, so what they read follows from the setters and calls just before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "packages/minimap/MinimapItem.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/RouteFinder.h"
#include "platform/app/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// A 300-pixel map whose centre is at (250, 250) on a reference-size screen, reaching 100 m:
// 1.5 pixels a metre, and a mark of 40 pixels keeps its centre within 130 pixels of the centre.
class MapOnScreen : public ::testing::Test {
protected:
    MapOnScreen() {
        world.Build("Map", [this](Scene&) {
            // At the reference size one canvas unit is one pixel, so the expected positions can be
            // written in pixels: the map's corner at 100 plus half of its 300 width gives the
            // centre at 250.
            Screen::SetSize(1920, 1080);
            SceneObject& canvas = SceneObject::Create("HUD");
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>().useSafeArea = false;
            SceneObject& o = SceneObject::Create("Minimap", &canvas.transform());
            auto& rt = o.AddComponent<RectTransform>();
            rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
            rt.sizeDelta = {300, 300};
            rt.SetAnchoredPosition({100, 100});
            map = &o.AddComponent<MinimapRenderer>();
            map->reach = 100.0f;
            map->iconSize = 40.0f;
            player = &SceneObject::Create("Player");
            map->player = player;
        });
        // Facing east.
        player->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    }

    // Makes a new object on each call, owned by the scene, so marks from earlier table rows still
    // exist while a later row is checked.
    MinimapItem& Item(const Vector3& at, bool clampToEdge = true) {
        SceneObject& o = SceneObject::Create("Mark");
        o.transform().SetPosition(at);
        MinimapItem& item = o.AddComponent<MinimapItem>();
        item.clampToEdge = clampToEdge;
        return item;
    }

    test::TestWorld world;
    MinimapRenderer* map = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(MapOnScreen, MarksSitWhereTheirObjectsAreTurnedWithThePlayerOrOnTheRim) {
    struct Case {
        const char* name;
        bool fixedNorth;
        Vector3 at;
        bool clampToEdge;
        // Empty when no mark should be placed. For 50 m ahead the offset is 50 * 1.5 = 75 pixels,
        // giving 250 + 75 = 325. For 300 m it would be 450, so the mark is held at 130 and lands
        // at 380.
        std::optional<Vector2> expected;
    } cases[] = {
        {"ahead is up", false, {50, 0, 0}, true, Vector2{250, 325}},
        {"north is on the left of a player facing east", false, {0, 0, 50}, true, Vector2{175, 250}},
        {"far ahead waits on the rim", false, {300, 0, 0}, true, Vector2{250, 380}},
        {"far and not kept at the rim", false, {300, 0, 0}, false, std::nullopt},
        {"north up: east is right", true, {50, 0, 0}, true, Vector2{325, 250}},
        {"north up: north is up", true, {0, 0, 50}, true, Vector2{250, 325}},
        {"north up: far north-east on the rim",
         true,
         {300, 0, 300},
         true,
         Vector2{250 + 130 / std::sqrt(2.0f), 250 + 130 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the view is taken, so that CurrentView and MarkPosition both work with this
        // row's orientation.
        map->fixedNorth = c.fixedNorth;
        std::optional<MinimapView> view = map->CurrentView();
        ASSERT_TRUE(view);
        std::optional<Vector2> at = map->MarkPosition(Item(c.at, c.clampToEdge), *view);
        // Must stop the test on a mismatch: past this line a position in one means a position in
        // the other, which makes reading c.expected below valid.
        ASSERT_EQ(at.has_value(), c.expected.has_value());
        if (!at) continue;
        EXPECT_NEAR(at->x, c.expected->x, 1e-2f);
        EXPECT_NEAR(at->y, c.expected->y, 1e-2f);
    }
}

TEST_F(MapOnScreen, AMarkOfAnInactiveObjectIsNotDrawn) {
    // Ten metres is well within the reach of 100, so distance cannot be the reason that no
    // position comes back.
    MinimapItem& item = Item({10, 0, 0});
    map->AddHighlightedItem(&item);
    item.gameObject().SetActive(false);
    EXPECT_FALSE(map->MarkPosition(item, *map->CurrentView()));
}

// The ground, a route running far off the map and marks out of reach: nothing flat is drawn
// past the rim, where the HUD behind must show.
TEST_F(MapOnScreen, NothingIsDrawnBeyondTheRim) {
    auto city = std::make_shared<MinimapMap>();
    city->areas = {{MinimapAreaKind::Sidewalk, {-1000, -1000}, {1000, 1000}},
                   {MinimapAreaKind::Road, {-5, -1000}, {5, 1000}},
                   {MinimapAreaKind::Building, {20, 20}, {400, 60}}};
    // World x and z become the network's x and y. The route runs from the player north to (0,
    // 1000), east to (900, 1000) and back to the goal at (900, 990), so its first leg crosses the
    // rim after 100 m.
    city->streets = StreetNetwork({{0, -1000}, {0, 1000}, {1000, 1000}}, {{0, 1}, {1, 2}});
    map->map = city;
    RouteFinder& route = map->gameObject().AddComponent<RouteFinder>();
    // Points at the member but shares ownership of the whole city, so the network stays alive as
    // long as the finder holds it, without a copy.
    route.streets = std::shared_ptr<const StreetNetwork>(city, &city->streets);
    SceneObject& goal = SceneObject::Create("Goal");
    goal.transform().SetPosition({900, 0, 990});
    route.SetStartPoint(&player->transform());
    route.SetDestination(&goal.transform());
    route.StartRoute();
    map->route = &route;
    map->AddHighlightedItem(&Item({0, 0, 500}));
    map->AddHighlightedItem(&Item({-500, 0, -20}));

    UiMesh mesh;
    map->BuildMesh(mesh);
    int flat = 0, routeVertices = 0;
    for (const UiVertex& v : mesh.vertices) {
        if (v.kind != static_cast<float>(ShapeKind::Solid)) continue;  // shapes cut themselves round
        ++flat;
        if (v.rgba == UiMesh::Pack(map->palette.route)) ++routeVertices;
        EXPECT_LE(std::hypot(v.x - 250.0f, v.y - 250.0f), 150.5f) << v.x << ", " << v.y;
    }
    // Without these two counts an empty mesh, or one lacking the route, would pass the loop above
    // unnoticed.
    EXPECT_GT(flat, 0);
    EXPECT_GT(routeVertices, 0) << "the route shows";
}

}  // namespace
}  // namespace rp
