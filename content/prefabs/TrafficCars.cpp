/*
 * Describes the cars of free-play traffic and sets the scene up to drive them. The templates go to
 * the pool together with its limits, then the traffic manager and the placer are created as
 * objects of their own. The placer's object also carries StayWithPlayer, so the placing is
 * measured from the player.
 */
#include "content/prefabs/TrafficCars.h"

#include <fmt/format.h>
#include <cstdint>

#include "ai/CreateAI.h"
#include "ai/DeactivateVehicle.h"
#include "content/city/CityLayers.h"
#include "content/prefabs/StayWithPlayer.h"
#include "content/prefabs/VehicleModels.h"
#include "core/LayerIndex.h"
#include "core/PoolManager.h"
#include "core/PreferenceKeys.h"
#include "packages/vehicles/AIContoller.h"
#include "packages/vehicles/AIVehicle.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

constexpr std::int32_t kStoryMode = 1;
/// Pool size and the most out at once: the pool lets one more than its limit out.
constexpr std::int32_t kTrafficPool = 14;
// With that extra one, 12 of the 14 cars can be out, which leaves two in the pool.
constexpr std::int32_t kTrafficLimit = 11;

}  // namespace

std::vector<Prefab> TrafficCarTemplates() {
    struct Look {
        CarStyle style;
        Color paint;
        const char* name;
    };
    // A style is listed once for each paint it comes in. The taxi's white never shows, because
    // DressCar paints taxis yellow whatever it is given.
    const Look looks[] = {
        {CarStyle::Hatchback, CarPaint::kRed, "Hatchback"}, {CarStyle::Hatchback, CarPaint::kGreen, "Hatchback"},
        {CarStyle::Sedan, CarPaint::kSilver, "Sedan"},      {CarStyle::Sedan, CarPaint::kBlue, "Sedan"},
        {CarStyle::Sedan, CarPaint::kBlack, "Sedan"},       {CarStyle::Van, CarPaint::kWhite, "Van"},
        {CarStyle::Taxi, CarPaint::kWhite, "Taxi"}};
    std::vector<Prefab> out;
    for (const Look& l : looks) {
        // The look is copied into the builder, since the table is gone once this function returns.
        out.push_back(Prefab{fmt::format("Traffic {}", l.name), [l](SceneObject& root) {
                                 // Dressing comes first, so the body, wheels and VehicleControl
                                 // are in place when the driver is added.
                                 DressCar(root, l.style, l.paint);
                                 root.AddComponent<AIVehicle>();
                                 root.AddComponent<DeactivateVehicle>();
                             }});
    }
    return out;
}

void AddFreeModeTraffic(PoolManager& pools) {
    if (PlayerPrefs::GetInt(PrefKey::GameMode, 0) == kStoryMode) return;
    pools.spawnVehicles = true;
    pools.vehicleTemplates = TrafficCarTemplates();
    pools.vehicleCountToBeSpawned = kTrafficPool;
    pools.maxActivatableCars = kTrafficLimit;
    SceneObject::Create("AIContoller").AddComponent<AIContoller>();
    SceneObject& placer = SceneObject::Create("CreateAI");
    placer.AddComponent<StayWithPlayer>();
    CreateAI& placing = placer.AddComponent<CreateAI>();
    placing.nodeMask = LayerMask::Of(CityLayers::TrafficNode);
    placing.vehicleMask = LayerMask::Of(LayerIndex::VehicleHitLayer);
}

}  // namespace rp
