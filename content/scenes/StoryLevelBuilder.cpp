#include "content/scenes/StoryLevelBuilder.h"

#include <fmt/format.h>
#include <unordered_map>

#include "content/StoryLevel.h"
#include "content/prefabs/DrivableVehicles.h"
#include "content/prefabs/HumanTemplates.h"
#include "content/prefabs/VehicleModels.h"
#include "core/LayerIndex.h"
#include "missions/MissionTrigger.h"
#include "missions/StoryModeLevelData.h"
#include "missions/car_on.h"
#include "missions/get_postion.h"
#include "missions/level_4_.h"
#include "missions/mission_cmplt_panel.h"
#include "missions/obj_on.h"
#include "missions/oder.h"
#include "missions/off_obje.h"
#include "packages/minimap/MinimapItem.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/HumanoidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

// Above the chase and stunt cameras: a cut-scene takes the picture while it lasts.
constexpr int kCutScenePriority = 30;
// Metres between the player and the person he talks to, and from them to the camera's side.
constexpr float kFacingDistance = 1.4f;
constexpr float kCameraSide = 3.0f;
constexpr float kEyeHeight = 1.6f;
// A step's volume reaches this far under its spot, so a player arriving a little low still
// meets it.
constexpr float kVolumeBelow = 0.5f;
const Color kMarker(1.0f, 0.78f, 0.12f);

SceneObject& PlaceAt(const std::string& name, const StoryPlace& at, Transform& parent) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.transform().SetPositionAndRotation(at.position, Quaternion::Euler(0, at.yaw, 0));
    return o;
}

// Someone waiting at the first cut-scene's spot, facing the way the spot faces.
void Person(SceneObject& step) {
    SceneObject& person = SceneObject::Create("Person", &step.transform());
    HumanoidRig& rig = BuildHumanoidRig(person);
    DressHumanoid(rig, HumanTemplates::PedestrianLooks()[2].colors);
    person.AddComponent<Animator>().SetController(SharedHumanoidController());
}

// A disc on the ground over the volume's floor, so the step can be seen from the street.
void Marker(SceneObject& step, const Vector3& size) {
    SceneObject& disc = SceneObject::Create("Marker", &step.transform());
    disc.transform().SetLocalScale({size.x * 0.8f, 0.04f, size.z * 0.8f});
    disc.transform().SetLocalPosition({0, 0.03f, 0});
    disc.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, kMarker).castShadows = false;
}

SceneObject& Step(const StoryStep& s, Transform& parent) {
    SceneObject& step = PlaceAt(s.name, s.at, parent);
    // Only the player and vehicles meet this layer, the bodies a step answers; shots look past it.
    step.SetLayer(LayerIndex::StreamingVolumeLayer);
    // The marker first: the first cut-scene hides the step's first child and keeps the person.
    Marker(step, s.size);
    if (s.person) Person(step);
    BoxCollider& box = step.AddComponent<BoxCollider>();
    box.SetSize(s.size);
    box.SetCenter({0, s.size.y * 0.5f - kVolumeBelow, 0});
    box.SetIsTrigger(true);
    MinimapItem& item = step.AddComponent<MinimapItem>();
    item.icon = s.script == StoryScript::mission_cmplt_panel ? MinimapIcon::EndPoint : MinimapIcon::Objective;
    if (s.type) step.AddComponent<MissionTrigger>().triggerType = *s.type;
    return step;
}

void Script(const StoryStep& s, SceneObject& step, SceneObject* target) {
    switch (s.script) {
        case StoryScript::None:
            break;
        case StoryScript::get_postion:
            step.AddComponent<get_postion>().end_postion = target;
            break;
        case StoryScript::obj_on:
            step.AddComponent<obj_on>().end_postion = target;
            break;
        case StoryScript::level_4_:
            step.AddComponent<level_4_>().end_postion = target;
            break;
        case StoryScript::oder:
            step.AddComponent<oder>().odr_postion = target;
            break;
        case StoryScript::off_obje:
            step.AddComponent<off_obje>().off_obj = target;
            break;
        case StoryScript::mission_cmplt_panel:
            step.AddComponent<mission_cmplt_panel>();
            break;
    }
}

SceneObject& Car(const StoryCar& c, Transform& parent) {
    VehicleControl& car = BuildCar(c.style, c.paint, c.at.position, c.at.yaw, {}, &parent);
    car.gameObject().SetName("MissionCar");
    MakeDrivable(car);
    // Held still until the start objective is answered: the street under it streams in first.
    if (Rigidbody* body = car.gameObject().GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    return car.gameObject();
}

// The player stands a step ahead of the cut-scene's spot, facing back at whoever waits there;
// the camera stands beside the two along the sidewalk, looking between them.
SceneObject& PlayerPos(const StoryPlace& at, Transform& parent) {
    SceneObject& o = SceneObject::Create("PlayerPos", &parent);
    const Quaternion facing = Quaternion::Euler(0, at.yaw, 0);
    o.transform().SetPositionAndRotation(at.position + facing * Vector3{0, 0, kFacingDistance},
                                         Quaternion::Euler(0, at.yaw + 180.0f, 0));
    return o;
}

SceneObject& CutSceneCamera(const StoryPlace& at, Transform& parent) {
    SceneObject& o = SceneObject::Create("CutSceneCamera", &parent);
    const Quaternion facing = Quaternion::Euler(0, at.yaw, 0);
    o.transform().SetPosition(at.position + facing * Vector3{kCameraSide, kEyeHeight, kFacingDistance * 0.5f});
    SceneObject& between = SceneObject::Create("LookAt", &parent);
    between.transform().SetPosition(at.position + facing * Vector3{0, kEyeHeight - 0.15f, kFacingDistance * 0.5f});
    VirtualCamera& camera = o.AddComponent<VirtualCamera>();
    camera.priority = kCutScenePriority;
    camera.SetLookAt(&between.transform());
    o.SetActive(false);
    return o;
}

}  // namespace

SceneObject& BuildStoryLevel(const StoryLevel& level, Transform& parent) {
    SceneObject& root = SceneObject::Create(fmt::format("Level {}", level.levelIndex), &parent);
    root.SetActive(false);
    StoryModeLevelData& data = root.AddComponent<StoryModeLevelData>();
    data.levelIndex = level.levelIndex;
    data.levelCompleteCash = level.reward;
    data.objectiveInfo = level.texts;
    data.speechSpeed = level.speechSpeed;
    data.completeScreenTime = level.completeScreenTime;
    data.startPos = &PlaceAt("StartPos", level.start, root.transform());
    data.enemiesToKill = level.killTarget;
    data.enemy_counter_check = level.killTarget > 0;
    if (level.enemiesArea) data.enemiesArea = &PlaceAt("EnemiesArea", *level.enemiesArea, root.transform());
    if (level.secondEnemiesArea)
        data.enemies_Area = &PlaceAt("SecondEnemiesArea", *level.secondEnemiesArea, root.transform());
    if (level.cutScene) {
        data.playerPos = &PlayerPos(*level.cutScene, root.transform());
        data.cutSceneCamera = &CutSceneCamera(*level.cutScene, root.transform());
    }
    if (AudioSystem* audio = Engine::Current().GetService<AudioSystem>())
        for (const std::string& clip : level.voiceOver) data.cutSceneAudio.push_back(audio->clips().Get(clip));
    if (level.car) {
        SceneObject& car = Car(*level.car, root.transform());
        data.car = &car;
        if (level.car->late) {
            car.SetActive(false);
            root.AddComponent<car_on>().car_ = &car;
        }
    }

    std::unordered_map<std::string, SceneObject*> steps;
    for (const StoryStep& s : level.steps) steps[s.name] = &Step(s, root.transform());
    for (const StoryStep& s : level.steps) {
        SceneObject& step = *steps[s.name];
        Script(s, step, s.scriptTarget.empty() ? nullptr : steps[s.scriptTarget]);
        if (MissionTrigger* trigger = step.GetComponent<MissionTrigger>())
            for (const std::string& next : s.reveals) trigger->reveals.emplace_back(steps[next]);
    }
    if (!level.killTargetReveals.empty()) data.cube_on = steps[level.killTargetReveals];
    // Hidden last: a hidden step's own parts are all in place when it comes into play.
    for (const StoryStep& s : level.steps)
        if (s.hidden) steps[s.name]->SetActive(false);
    return root;
}

}  // namespace rp
