/*
 * Runs the real free mode scene without a window, captures one frame and counts coloured pixels to
 * prove that the mission HUD is drawn. Services, renderer, content and scenes are set up in that
 * order before the scene loads. The test then places its tracker, marks and route, lets the world
 * run, and takes the picture. Pixel counts cover what is visible, while the route, the label and
 * the indicator's state are also read from the objects themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/prefabs/ObjectiveTracker.h"
#include "content/scenes/SceneRegistry.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "gameplay/GameManager.h"
#include "missions/ObjectivesTracking.h"
#include "packages/minimap/MinimapItem.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/RouteFinder.h"
#include "platform/app/Screen.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Allows just under 0.06 of difference in each channel, about 15 steps out of 255, so slight
// blending or rounding still matches. Alpha is not compared.
bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

// Pixels of `colour` in the screen rect `r` (pixels from the bottom-left).
int Count(const RgbaImage& image, const Rect& r, const Color& colour) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            // A rect may reach past the picture's edge, and the pixels outside it are skipped
            // rather than read.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            // Screen rects count y from the bottom and image rows count from the top, so in a
            // picture 720 high y = 0 reads row 719.
            if (Near(image.Pixel(x, image.height - 1 - y), colour)) ++n;
        }
    }
    return n;
}

// Free mode as the game builds it, drawn offscreen: a tracker on a mission spot, marks on three
// others and a route from the player to the tracked one. RIDGEPORT_TEST_PICTURES names a folder
// to keep the picture in.
TEST(MissionHudPicture, TheMinimapShowsTheRouteAndMarksAndTheTrackerItsDistance) {
    test::TestWorld world{1.0f / 60.0f};
    Screen::SetSize(1280, 720);
    WindowSettings window;
    window.headless = true;
    std::string error;
    // Services are added in two groups around the opening of the renderer, and the scenes are
    // registered only once the content has loaded.
    AddServicesBeforeRenderer(world.engine());
    RenderService* render = RenderService::Open(world.engine(), window, error);
    ASSERT_NE(render, nullptr) << error;
    AddServicesAfterRenderer(world.engine());
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    ASSERT_TRUE(load.content) << load.error;
    RegisterScenes(world.engine().scenes(), *load.content);
    SceneManager::LoadScene("FreeMode");
    world.Advance(4.0f);
    SceneObject* player = GameController::GetPlayer();
    ASSERT_NE(player, nullptr);

    // This refers into the loaded content, so load has to stay alive for the rest of the test.
    const CityLayout& city = load.content->city;
    // One spot goes to the tracker and three to the marks, hence at least four.
    ASSERT_GE(city.missionSpots.size(), 4u);
    SceneObject& tracker = Instantiate(ObjectiveTrackerPrefab(), city.missionSpots[0].spot.position);
    // Any two of these differ by more than 0.12 in some channel, twice the tolerance of Near, so
    // no pixel can count for two marks. Red and orange are 0.35 apart in green.
    const Color marks[] = {{0.95f, 0.2f, 0.2f}, {0.2f, 0.9f, 0.3f}, {0.95f, 0.55f, 0.1f}};
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = SceneObject::Create(fmt::format("Mark {}", i));
        // Spot 0 already holds the tracker, so the marks take spots 1 to 3.
        o.transform().SetPosition(city.missionSpots[static_cast<std::size_t>(i + 1)].spot.position);
        MinimapItem& item = o.AddComponent<MinimapItem>();
        item.icon = MinimapIcon::MissionStart;
        item.color = marks[i];
        EventManager::InvokeOnModifyMinimapHighlightItemEvent(&item, HighlightModificationType::Add);
    }
    RouteFinder& route = *GameManager::Instance->routes;
    // Both ends are set before the route is started.
    route.SetStartPoint(&player->transform());
    route.SetDestination(&tracker.transform());
    route.StartRoute();
    world.Advance(0.6f);
    // The request comes first and the next frame fulfils it, so the picture is read only after the
    // step.
    render->RequestCapture();
    world.Step();
    const RgbaImage& shot = render->lastCapture();
    ASSERT_FALSE(shot.empty());
    // Without the variable no file is written and the checks run all the same.
    if (const char* folder = std::getenv("RIDGEPORT_TEST_PICTURES")) {
        EXPECT_TRUE(shot.WritePng(std::string(folder) + "/mission_hud.png", error)) << error;
    }

    const MinimapRenderer& map = *GameManager::Instance->minimapRenderer;
    const Rect mapRect = map.rectTransform()->pixelRect();
    EXPECT_FALSE(route.route().empty());
    EXPECT_GT(Count(shot, mapRect, map.palette.route), 50) << "the route shows on the map";
    for (const Color& c : marks) EXPECT_GT(Count(shot, mapRect, c), 20) << "each mark shows, near or on the rim";

    const auto* indicator = static_cast<const RectTransform*>(GameManager::Instance->OjbectiveRect.get());
    // Cut toward zero as the label is: 86.9 m gives "86m".
    const int metres =
        static_cast<int>(std::trunc(Vector3::Distance(tracker.transform().position(), player->transform().position())));
    // Closer than this the indicator would be hidden, and the checks below would fail for the
    // wrong reason.
    ASSERT_GT(metres, ObjectivesTracking::kHideWithin);
    EXPECT_TRUE(indicator->gameObject().activeInHierarchy());
    EXPECT_EQ(indicator->transform().GetChild(0)->gameObject().GetComponent<Text>()->text(),
              fmt::format("{}m", metres));
    EXPECT_GT(Count(shot, indicator->pixelRect(), Color(1.0f, 0.82f, 0.1f)), 30) << "the indicator is drawn";
}

}  // namespace
}  // namespace rp
