/*
 * Lays out a small street from scaled boxes, parks a row of vehicles on it and gives one sedan a
 * keyboard driver and a chase camera. GarageDriver reads the device keys each frame and writes
 * them to the VehicleControl on the same object, so it drives only the car it is attached to.
 * Street goes in before the vehicles, and all of them share one set of skid marks and smoke.
 */
#include "content/scenes/GarageScene.h"

#include "content/prefabs/VehicleModels.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/BikeControl.h"
#include "packages/vehicles/SkidMarks.h"
#include "packages/vehicles/TyreSmoke.h"
#include "packages/vehicles/VehicleCamera.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

/// The keyboard at the wheel: W or Up drives, S or Down brakes and then backs up, A/D or the
/// arrows steer, Space pulls the handbrake.
class GarageDriver : public Component {
public:
    // Each input is overwritten every frame, so letting go of a key returns it to zero. Without a
    // car on the object or an input service, the frame is skipped and the last inputs stay.
    void Update() override {
        auto* car = GetComponent<VehicleControl>();
        InputSystem* input = Engine::Current().GetService<InputSystem>();
        if (!car || !input) return;
        const KeyTable& keys = input->deviceKeys();
        auto held = [&](KeyCode a, KeyCode b) { return keys.held(a) || keys.held(b) ? 1.0f : 0.0f; };
        car->input.throttle = held(KeyCode::W, KeyCode::UpArrow);
        car->input.brake = held(KeyCode::S, KeyCode::DownArrow);
        // Right minus left: D alone gives 1, A alone gives -1, and both together cancel to 0.
        car->input.steer = held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow);
        car->input.handbrake = keys.held(KeyCode::Space);
    }
};

// The object's scale carries the size, so the mesh and the collider take it from the same place.
// Position is the centre of the box, not its base.
SceneObject& Block(const char* name, Color color, const Vector3& position, const Vector3& size,
                   int layer = LayerIndex::GroundLayer) {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(size);
    o.AddComponent<MeshRenderer>(PrimitiveType::Box, color);
    o.AddComponent<BoxCollider>();
    return o;
}

void Street() {
    // Centred at -0.5 and 1 metre thick, the ground has its top at height 0.
    Block("Ground", {0.3f, 0.38f, 0.26f}, {0, -0.5f, 0}, {400, 1, 400});
    // Flat pieces are stacked by millimetres so that no two tops share a plane and flicker: the
    // road ends at 0.010, the cross road at 0.011 and the lane marks at 0.017.
    Block("Road", {0.13f, 0.13f, 0.14f}, {0, 0.005f, 60}, {12, 0.01f, 360});
    Block("CrossRoad", {0.13f, 0.13f, 0.14f}, {0, 0.006f, 80}, {240, 0.01f, 12});
    // Thirty marks, 12 metres apart, run from z -110 to 238, inside the road's -120 to 240.
    for (int i = 0; i < 30; ++i) {
        Block("LaneMark", {0.8f, 0.78f, 0.7f}, {0, 0.012f, -110.0f + 12.0f * static_cast<float>(i)}, {0.15f, 0.01f, 3});
    }
    // Broken at the junction, so the cross road runs through at road level.
    for (float side : {-1.0f, 1.0f}) {
        // The two lengths cover z -120 to 72 and 86 to 240, which leaves the cross road's 74 to 86
        // clear. Each strip spans x 6 to 11, starting at the edge of the road.
        Block("Sidewalk", {0.48f, 0.47f, 0.45f}, {side * 8.5f, 0.08f, -24.0f}, {5, 0.16f, 192});
        Block("Sidewalk", {0.48f, 0.47f, 0.45f}, {side * 8.5f, 0.08f, 163.0f}, {5, 0.16f, 154});
    }
    const Color walls[] = {{0.55f, 0.42f, 0.33f}, {0.62f, 0.6f, 0.55f}, {0.4f, 0.44f, 0.5f}, {0.66f, 0.55f, 0.4f}};
    for (int i = 0; i < 8; ++i) {
        float z = -60.0f + 24.0f * static_cast<float>(i);
        // Only i = 6, at z 84, is dropped. The building at exactly 60 stays, since the test is
        // strict, and it ends at 70.
        if (z > 60.0f && z < 100.0f) continue;  // the junction
        // A fixed pattern in place of random heights: i = 0, 1, 2 give 8, 16 and 24 metres.
        float height = 8.0f + static_cast<float>((i * 7) % 5) * 4.0f;
        for (float side : {-1.0f, 1.0f}) {
            // The right side is one colour ahead of the left, so facing buildings differ; the
            // remainder wraps i = 3 on the right back to the first colour. Half the height as the
            // centre stands the box on the ground.
            Block("Building", walls[(i + (side > 0 ? 1 : 0)) % 4], {side * 20.0f, height * 0.5f, z}, {18, height, 20});
        }
    }
    // A kicker up the road, to try the suspension on.
    SceneObject& ramp = Block("Ramp", {0.5f, 0.45f, 0.3f}, {-2.5f, 0.2f, 130}, {4, 0.4f, 8});
    // Tilting the box about its centre sinks the top of one end about 0.16 metres under the road
    // and lifts the other to about 0.95, so a wheel meets a slope and not a step.
    ramp.transform().SetEulerAngles({-8.0f, 0, 0});
}

}  // namespace

void BuildGarageScene(Scene&) {
    LayerIndex::SetUp();
    if (RenderService* render = Engine::Current().GetService<RenderService>()) {
        // The environment belongs to the service, so it is reset to defaults before this scene's
        // own values go in.
        render->environment() = RenderEnvironment{};
        render->environment().shadowDistance = 60.0f;
        render->environment().fogStart = 120.0f;
        render->environment().fogEnd = 400.0f;
    }
    SceneObject& sun = SceneObject::Create("Sun");
    sun.transform().SetEulerAngles({48.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>();
    Street();

    SceneObject& marks = SceneObject::Create("SkidMarks");
    // One pair of effects serves every vehicle, so both are created before the first car.
    TyreEffects effects{&marks.AddComponent<SkidMarks>(), &SceneObject::Create("TyreSmoke").AddComponent<TyreSmoke>()};

    // Along the right-hand kerb, nose to tail: one of each body and a bike.
    BuildCar(CarStyle::Hatchback, CarPaint::kGreen, {4.2f, 0, 10}, 0.0f, effects);
    BuildCar(CarStyle::Taxi, CarPaint::kWhite, {4.2f, 0, 17}, 0.0f, effects);
    BuildCar(CarStyle::Van, CarPaint::kSilver, {4.2f, 0, 25}, 0.0f, effects);
    BuildCar(CarStyle::Police, CarPaint::kWhite, {4.2f, 0, 33}, 0.0f, effects);
    // These two stand at the opposite kerb, turned by 180 degrees to face the other way.
    BuildCar(CarStyle::Sedan, CarPaint::kBlue, {-4.2f, 0, 22}, 180.0f, effects);
    BuildCar(CarStyle::Hatchback, CarPaint::kBlack, {-4.2f, 0, 30}, 180.0f, effects);
    BuildSportBike(CarPaint::kBlue, {4.4f, 0, 40}, 0.0f, effects);

    // At x 1.8 the car stands in the right lane, clear of the parked row at 4.2.
    VehicleControl& car = BuildCar(CarStyle::Sedan, CarPaint::kRed, {1.8f, 0, 0}, 0.0f, effects);
    car.gameObject().SetName("PlayerCar");
    car.gameObject().AddComponent<GarageDriver>();

    SceneObject& chase = SceneObject::Create("VehicleCamera");
    VehicleCamera& vehicleCamera = chase.AddComponent<VehicleCamera>();
    CameraViewSetting view;
    view.distance = 7.5f;
    view.height = 1.6f;
    view.Angle = 12.0f;
    view.lookOffset = {0.0f, 1.1f, 0.0f};
    vehicleCamera.SetTarget(&car.gameObject(), view);

    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>().farClipPlane = 500.0f;
    camera.AddComponent<CameraBrain>();
    camera.AddComponent<AudioListener>();
}

}  // namespace rp
