/*
 * Turns level plans into scene objects and into the records the LevelsManager works from. The
 * manager and one mission car come first; then each plan gets a root with its start, checkpoint,
 * goal object and end, and adds one entry to each of three manager lists that share an index. The
 * start area, the checkpoint area and the end point refer to the same level record as the manager.
 * Level roots, their places and the car are built inactive, so building a level does not start it.
 */
#include "content/prefabs/CheckpointLevels.h"

#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "ai/AIState.h"
#include "ai/HumanAI.h"
#include "content/prefabs/CheckpointLevelsFile.h"
#include "content/prefabs/DrivableVehicles.h"
#include "content/prefabs/HumanTemplates.h"
#include "content/prefabs/ObjectiveTracker.h"
#include "content/prefabs/VehicleModels.h"
#include "core/GameController.h"
#include "core/LayerIndex.h"
#include "gameplay/GameManager.h"
#include "missions/LevelArea.h"
#include "missions/LevelEndPoint.h"
#include "missions/LevelObjective.h"
#include "missions/LevelStartArea.h"
#include "missions/LevelVehicle.h"
#include "missions/LevelsManager.h"
#include "missions/MissionPerson.h"
#include "packages/minimap/MinimapItem.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "player/PickableItem.h"
#include "player/PickupSpin.h"
#include "player/PlayerDetector.h"
#include "vehicles/CarComponents.h"

namespace rp {

namespace {

/// Metres: the start area a player walks into, the hostage's reach, the item's, the end point's.
constexpr float kStartRadius = 2.5f;
constexpr float kDetectorRadius = 1.8f;
constexpr float kItemRadius = 1.0f;
/// An end point big enough for a car, and for a hostage who stops a few steps short of the
/// player standing in its middle.
constexpr float kEndRadius = 4.5f;
/// The checkpoint's area takes its mission spot's room, but never less than this: the group
/// stands up to a few metres from its spawn point.
constexpr float kMinAreaRadius = 5.0f;

constexpr Color kStartColour{0.2f, 0.55f, 1.0f, 0.5f};
constexpr Color kAreaColour{0.95f, 0.2f, 0.15f, 0.35f};
constexpr Color kEndColour{0.25f, 0.95f, 0.35f, 0.5f};
constexpr Color kItemColour{1.0f, 0.8f, 0.15f};

// The scale is a diameter, so a radius of 2.5 gives a disc 5 wide. Lifted by 0.03 and 0.04 thick,
// it sits just above the ground and does not flicker against it.
SceneObject& Ring(const char* name, Transform& parent, float radius, Color colour) {
    SceneObject& ring = SceneObject::Create(name, &parent);
    ring.transform().SetLocalPosition({0.0f, 0.03f, 0.0f});
    ring.transform().SetLocalScale({radius * 2.0f, 0.04f, radius * 2.0f});
    ring.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, colour).castShadows = false;
    return ring;
}

// A trigger reports who enters without blocking them. Its centre is raised to body height, so at
// ground level it is a little narrower than its ring: a radius of 2.5 covers about 2.29 there.
SphereCollider& Trigger(SceneObject& object, float radius) {
    SphereCollider& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetCenter({0.0f, 1.0f, 0.0f});
    sphere.SetIsTrigger(true);
    return sphere;
}

// The icon and colour are captured by value because the prefab is built later, after this call has
// returned.
Prefab Highlight(MinimapIcon icon, Color colour) {
    return Prefab{"LevelHighlight", [icon, colour](SceneObject& root) {
                      MinimapItem& item = root.AddComponent<MinimapItem>();
                      item.icon = icon;
                      item.color = colour;
                  }};
}

// A pedestrian tied up where the gang left him: he only stirs once the player reaches him.
Prefab Hostage(int look) {
    Prefab person = HumanTemplates::Pedestrian(look);
    return Prefab{"Hostage", [person](SceneObject& root) {
                      // The ordinary pedestrian is built first, since the lines below change the
                      // HumanAI it brings. A look without one is left as it is.
                      person.build(root);
                      if (HumanAI* ai = root.GetComponent<HumanAI>()) {
                          ai->currentState = AIState::Tied;
                          // Keeps him from taking up a walk of his own while he is tied.
                          ai->autoPickChildWaypoints = false;
                      }
                      root.AddComponent<MissionPerson>().MissionObject = true;
                  }};
}

/// The car the vehicle levels send the player to take: locked until the level's checkpoint is
/// cleared, marked on the minimap and by a beacon over its roof.
SceneObject& MissionCar(Transform& parent) {
    VehicleControl& control = BuildCar(CarStyle::Sedan, CarPaint::kGreen, {}, 0.0f, {}, &parent);
    SceneObject& car = control.gameObject();
    car.SetName("MissionCar");
    // Comes before the lock, as it supplies the component that is then marked as a mission object
    // and deactivated.
    CarComponents& components = MakeDrivable(control);
    components.MissionObject = true;
    components.Activation(false);
    MinimapItem& mark = car.AddComponent<MinimapItem>();
    mark.icon = MinimapIcon::Vehicle;
    mark.color = Color(0.25f, 0.95f, 0.35f);
    car.AddComponent<LevelVehicle>().missionVehicle = true;
    // A child of the car, so it moves with the car and is hidden along with it.
    SceneObject& beacon = SceneObject::Create("Beacon", &car.transform());
    beacon.transform().SetLocalPosition({0.0f, 2.6f, 0.0f});
    beacon.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    beacon.AddComponent<MeshRenderer>(PrimitiveType::Sphere, kItemColour).castShadows = false;
    car.AddComponent<LevelObjective>().markerTemplate = &beacon;
    // One car serves all vehicle levels, so it belongs to none of their roots and waits here
    // switched off.
    car.SetActive(false);
    return car;
}

/// Story mode spawns the player from its level: here the levels start where free play does,
/// weightless until the city around him has streamed in.
class CheckpointLevelsSpawn : public Component {
public:
    // Done in Start and not while building, so nobody is spawned while the level manager object is
    // off, as it is in free mode. A player who already exists is kept, and without a game manager
    // or a start position nothing happens.
    void Start() override {
        GameManager* game = GameManager::Instance.get();
        if (!game || GameController::GetPlayer()) return;
        if (SceneObject* start = game->freeModeStartPos.get()) game->SpawnPlayer(*start);
    }
};

// The spot is a world position, set after parenting so that the parent's own place does not shift
// it. Only the heading is taken over; the object stands upright and inactive.
SceneObject& Place(const std::string& name, Transform& parent, const LevelSpot& spot) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.transform().SetPositionAndRotation(spot.position, Quaternion::Euler(0.0f, spot.yaw, 0.0f));
    o.SetActive(false);
    return o;
}

void BuildLevel(LevelsManager& manager, Transform& parent, const CheckpointLevelPlan& plan, SceneObject& car) {
    // Shared, because the start area, the checkpoint area, the end point and the manager must all
    // work on one record; copies would drift apart.
    auto level = std::make_shared<CarearLevel>();
    level->levelIndex = plan.number;
    level->Objective = plan.objective;
    level->cashReward = plan.reward;
    level->spawnVehicle = plan.goal == CheckpointGoal::Vehicle;
    level->minimapHighlightItemTemplate = Highlight(MinimapIcon::MissionStart, Color(0.2f, 0.55f, 1.0f));
    // Each level has a single checkpoint, matched by the single spawn point set below. Adding one
    // means extending both lists in the same order.
    level->checkpoints = {CheckPointData{plan.enemies, plan.endDialogue}};

    SceneObject& root = SceneObject::Create(fmt::format("Level {}", plan.number), &parent);
    // Switched off before it gets children, so none of them starts up halfway through the build.
    root.SetActive(false);
    LevelCheckpoint scene;

    SceneObject& start = Place(fmt::format("Level {} Start", plan.number), root.transform(), plan.start);
    start.SetLayer(LayerIndex::LevelTriggerLayer);
    Trigger(start, kStartRadius);
    LevelStartArea& startArea = start.AddComponent<LevelStartArea>();
    startArea.level = level;
    startArea.levelStartHighlight = &Ring("Highlight", start.transform(), kStartRadius, kStartColour);
    scene.levelStartPoint = &start;

    // The spawn points sit apart in a group of their own: the pool hands a spawned human the
    // spawn point's siblings as its walk.
    SceneObject& group = SceneObject::Create("Checkpoints", &root.transform());
    SceneObject& checkpoint = Place("Checkpoint", group.transform(), plan.checkpoint);
    scene.spawnPoints = {&checkpoint};
    SceneObject& areaObject = SceneObject::Create("LevelArea", &checkpoint.transform());
    areaObject.SetLayer(LayerIndex::LevelTriggerLayer);
    // A spot with a room of 3 gets 5, and one with 8 keeps 8. Trigger and ring use the same
    // result, so what the player sees is what the area reacts to.
    const float areaRadius = std::max(plan.checkpoint.radius, kMinAreaRadius);
    Trigger(areaObject, areaRadius);
    Ring("Area", areaObject.transform(), areaRadius, kAreaColour);
    LevelArea& area = areaObject.AddComponent<LevelArea>();
    area.level = level;
    area.areaDialogue = plan.areaDialogue;

    SceneObject& end = Place(fmt::format("Level {} End", plan.number), root.transform(), plan.end);
    Trigger(end, kEndRadius);
    Ring("Marker", end.transform(), kEndRadius, kEndColour);
    LevelEndPoint& endPoint = end.AddComponent<LevelEndPoint>();
    endPoint.level = level;
    // Also set for a plain fight, whose list of checkpoint items stays empty.
    endPoint.ItemMission = plan.goal == CheckpointGoal::Fight || plan.goal == CheckpointGoal::Item;
    scene.levelEndPoint = &end;

    // Start, checkpoint and end are common to all levels; this adds what the goal needs on top. A
    // fight needs nothing more.
    switch (plan.goal) {
        case CheckpointGoal::Fight:
            break;
        case CheckpointGoal::Item: {
            SceneObject& item = Place(plan.itemName, root.transform(), plan.target);
            item.SetLayer(LayerIndex::PickableLayer);
            SphereCollider& reach = item.AddComponent<SphereCollider>();
            reach.SetRadius(kItemRadius);
            reach.SetCenter({0.0f, 0.6f, 0.0f});
            reach.SetIsTrigger(true);
            item.AddComponent<PickableItem>().level = plan.number;
            // The case turns under a node of its own, so the trigger and the item's root stay
            // still.
            SceneObject& spin = SceneObject::Create("Spin", &item.transform());
            spin.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
            spin.AddComponent<PickupSpin>();
            SceneObject& box = SceneObject::Create("Case", &spin.transform());
            box.transform().SetLocalScale({0.5f, 0.35f, 0.15f});
            box.AddComponent<MeshRenderer>(PrimitiveType::Box, kItemColour);
            scene.checkpointItems = {CheckpointItem{plan.itemName, false, &item}};
            break;
        }
        case CheckpointGoal::Hostage: {
            // Placed under the checkpoint, so he appears with it, and as a child he is not one of
            // the spawn point's siblings that humans walk between. The level number also picks his
            // look, which varies the hostages from level to level.
            SceneObject& person = Instantiate(Hostage(plan.number), plan.target.position,
                                              Quaternion::Euler(0.0f, plan.target.yaw, 0.0f), &checkpoint.transform());
            person.SetName(fmt::format("Hostage {}", plan.number));
            if (MissionPerson* rescue = person.GetComponent<MissionPerson>()) rescue->levelIndex = plan.number;
            SceneObject& detector = SceneObject::Create("HostageDetector", &person.transform());
            detector.SetLayer(LayerIndex::LevelTriggerLayer);
            Trigger(detector, kDetectorRadius);
            PlayerDetector& reach = detector.AddComponent<PlayerDetector>();
            // Off for now; the area holds it as its mission object, the same field that takes the
            // car in a vehicle level.
            detector.SetActive(false);
            area.missionObject = &reach;
            break;
        }
        case CheckpointGoal::Vehicle: {
            // Only the bay is recorded here. The car itself is not moved, since another vehicle
            // level may need it elsewhere.
            SceneObject& bay = Place("VehicleBay", root.transform(), plan.vehicleBay);
            scene.levelVehiclePoint = &bay;
            area.missionObject = car.GetComponent<CarComponents>();
            break;
        }
    }

    // The three lists are read side by side, so each level adds exactly one entry to each. The
    // record is moved last of its uses, after the components above have been given it.
    manager.LevelList.emplace_back(&root);
    manager.Levels.push_back(std::move(level));
    manager.levelCheckpoints.push_back(std::move(scene));
}

}  // namespace

void BuildCheckpointLevels(const Scene& scene, SceneObject& levelManager,
                           const std::vector<CheckpointLevelPlan>& plans) {
    if (scene.name() != kCheckpointLevelsScene) return;
    AudioSource& voice = levelManager.AddComponent<AudioSource>();
    // Silent until something plays a clip on it.
    voice.playOnAwake = false;
    LevelsManager& manager = levelManager.AddComponent<LevelsManager>();
    manager.objectiveTrackerTemplate = ObjectiveTrackerPrefab();
    // Without an audio system the levels are still built; the completion sound is just left unset.
    if (AudioSystem* audio = Engine::Current().GetService<AudioSystem>())
        manager.missionCompleteSound = audio->clips().Get(ClipLibrary::kMissionComplete);
    // Has to exist before the levels, because a vehicle level hands its components to the
    // checkpoint area.
    SceneObject& car = MissionCar(levelManager.transform());
    manager.levelVehicle = &car;
    for (const CheckpointLevelPlan& plan : plans) BuildLevel(manager, levelManager.transform(), plan, car);
    levelManager.AddComponent<CheckpointLevelsSpawn>();
}

}  // namespace rp
