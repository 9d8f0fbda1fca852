/*
 * Puts together what the phone missions need and hands it to a PhoneManager on the holder. The run
 * points and the call panel are built straight away. The tracker, the minimap mark and the street
 * disc are passed as prefabs, whose builders fill in a root object for each copy made.
 */
#include "content/prefabs/PhoneMissions.h"

#include "ai/RandomRunPoints.h"
#include "content/city/CityLayout.h"
#include "content/prefabs/ObjectiveTracker.h"
#include "content/prefabs/PhoneScreen.h"
#include "missions/PhoneCallTimes.h"
#include "missions/PhoneManager.h"
#include "packages/minimap/MinimapItem.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace rp {

namespace {

/// Metres across the disc that marks a mission's spot on the street.
constexpr float kAreaSize = 7.0f;
const Color kArea(0.80f, 0.12f, 0.10f);
const Color kMark(0.95f, 0.20f, 0.15f);

// Every run point stays loaded with the gameplay scene, whichever districts are streamed in: a
// mission may send the player across the city.
void RunPoints(const CityLayout& city) {
    // The points are placed in world space, each turned to its spot's yaw, and the component that
    // serves them goes on their common root once they are its children.
    SceneObject& root = SceneObject::Create("RunPoints");
    for (const CitySpot& spot : city.runPoints) {
        SceneObject& point = SceneObject::Create(spot.name, &root.transform());
        point.transform().SetPositionAndRotation(spot.position, Quaternion::Euler(0.0f, spot.yaw, 0.0f));
    }
    root.AddComponent<RandomRunPoints>();
}

// The disc is a child, so its flattened scale stays off the root and off anything else placed
// under it.
Prefab MissionArea() {
    return Prefab{"PhoneMissionArea", [](SceneObject& root) {
                      SceneObject& disc = SceneObject::Create("Disc", &root.transform());
                      // Raised three centimetres above the root, so that it does not flicker
                      // against a street surface at the root's height.
                      disc.transform().SetLocalPosition({0.0f, 0.03f, 0.0f});
                      disc.transform().SetLocalScale({kAreaSize, 0.02f, kAreaSize});
                      disc.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, kArea).castShadows = false;
                  }};
}

Prefab MinimapMark() {
    return Prefab{"PhoneMissionMark", [](SceneObject& root) {
                      MinimapItem& item = root.AddComponent<MinimapItem>();
                      item.icon = MinimapIcon::Objective;
                      item.color = kMark;
                  }};
}

}  // namespace

void AddPhoneMissions(SceneObject& holder, Transform& hud, const CityLayout& city, const PhoneCallTimes& times) {
    RunPoints(city);
    const PhoneCallPanel call = BuildPhoneCallPanel(hud);
    AudioSource& sound = holder.AddComponent<AudioSource>();
    // The source shares the holder with the phone and must not sound just because the holder is
    // switched on.
    sound.playOnAwake = false;
    PhoneManager& phone = holder.AddComponent<PhoneManager>();
    phone.SetCallTimes(times);
    // The panel comes back already inactive, so handing it over shows nothing yet.
    phone.phoneUI = call.panel;
    phone.attendCallButton = call.answer;
    phone.declineCallButton = call.decline;
    phone.trackerTemplate = ObjectiveTrackerPrefab();
    phone.minimapItemTemplate = MinimapMark();
    phone.checkpointAreaTemplate = MissionArea();
    // Without an audio service the clip is left as it was and the missions are set up all the
    // same.
    if (AudioSystem* audio = Engine::Current().GetService<AudioSystem>())
        phone.missionCompleteSFX = audio->clips().Get(ClipLibrary::kMissionComplete);
}

}  // namespace rp
