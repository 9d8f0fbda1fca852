/*
 * Builds a small stage by hand and lets the user look around it. BuildSandboxScene resets the
 * render settings, places the sun, the shapes and a posed character, then sets up the view:
 * SandboxOrbit turns a pivot from mouse and keys, a VirtualCamera follows that pivot, and the main
 * camera with its CameraBrain shows the result. The pivot takes its position from the character,
 * so the character has to be created first.
 */
#include "content/scenes/SandboxScene.h"

#include <algorithm>

#include "content/scenes/SandboxPanel.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/HumanoidBody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {

/// Turns the camera pivot: drag with the right mouse button, or Q/E and the up and down arrows
/// (left and right belong to the panel's slider).
class SandboxOrbit : public Component {
public:
    // Mouse and keys add up into one turn for the frame. Dragging 100 pixels sideways turns 25
    // degrees; a held key turns 90 degrees a second, or 1.5 in a frame of a sixtieth.
    void Update() override {
        InputSystem* input = Engine::Current().GetService<InputSystem>();
        if (!input) return;
        const KeyTable& keys = input->deviceKeys();
        float yaw = 0.0f;
        float pitch = 0.0f;
        if (keys.held(KeyCode::Mouse1)) {
            yaw += input->mouseDelta().x * kDegreesPerPixel;
            pitch -= input->mouseDelta().y * kDegreesPerPixel;
        }
        float step = kDegreesPerSecond * Time::unscaledDeltaTime();
        if (keys.held(KeyCode::Q)) yaw -= step;
        if (keys.held(KeyCode::E)) yaw += step;
        if (keys.held(KeyCode::UpArrow)) pitch += step;
        if (keys.held(KeyCode::DownArrow)) pitch -= step;
        if (yaw == 0.0f && pitch == 0.0f) return;
        yaw_ += yaw;
        // Pitch is held between -10 and 70 so the camera cannot swing over the top: 68 plus a step
        // of 5 gives 70. Yaw is left free to go round and round.
        pitch_ = std::clamp(pitch_ + pitch, -10.0f, 70.0f);
        transform().SetEulerAngles({pitch_, yaw_, 0.0f});
    }

    // The running angles, not read back from the transform. Whoever sets the pivot's rotation must
    // set these to match, or the first input makes the view jump.
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;

private:
    static constexpr float kDegreesPerPixel = 0.25f;
    static constexpr float kDegreesPerSecond = 90.0f;
};

SceneObject& Shape(const char* name, PrimitiveType type, Color color, Vector3 position,
                   Vector3 scale = Vector3::one()) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(type, color);
    // Solid, so the follow camera pulls in rather than passing through them. The unit
    // colliders' defaults match the unit meshes.
    switch (type) {
        case PrimitiveType::Box:
            o.AddComponent<BoxCollider>();
            break;
        case PrimitiveType::Sphere:
            o.AddComponent<SphereCollider>();
            break;
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            o.AddComponent<CapsuleCollider>();
            break;
        case PrimitiveType::Plane:
        case PrimitiveType::Quad:
            break;
    }
    return o;
}

// The unit cylinder is 2 high, so a scale of 1.6 centred at 1.6 makes a post from 0 to 3.2; the
// bulb, 0.4 across at 3.3, overlaps its top. The bulb glows by emission alone.
void StreetLamp(Vector3 base) {
    Shape("LampPost", PrimitiveType::Cylinder, {0.12f, 0.12f, 0.13f}, base + Vector3{0, 1.6f, 0}, {0.12f, 1.6f, 0.12f});
    SceneObject& bulb =
        Shape("LampBulb", PrimitiveType::Sphere, {1.0f, 0.9f, 0.6f}, base + Vector3{0, 3.3f, 0}, {0.4f, 0.4f, 0.4f});
    bulb.GetComponent<MeshRenderer>()->material()->emission = {0.9f, 0.75f, 0.4f};
    bulb.GetComponent<MeshRenderer>()->castShadows = false;
}

// The rig comes first, since the clothing and the pose both work on it. No Animator is added here,
// so nothing in this function plays over the pose.
SceneObject& Character(Vector3 position, float yaw) {
    SceneObject& root = SceneObject::Create("Character");
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0, yaw, 0});
    HumanoidRig& rig = BuildHumanoidRig(root);
    DressHumanoid(rig, BodyColors{});
    // A wave: the right arm raised out to the side and the forearm bent up.
    rig.bone(HumanBone::RightUpperArm)->SetLocalRotation(Quaternion::AngleAxis(125.0f, Vector3::forward()));
    rig.bone(HumanBone::RightLowerArm)->SetLocalRotation(Quaternion::AngleAxis(30.0f, Vector3::forward()));
    rig.bone(HumanBone::LeftUpperArm)->SetLocalRotation(Quaternion::AngleAxis(-8.0f, Vector3::forward()));
    return root;
}

}  // namespace

void BuildSandboxScene(Scene& scene) {
    if (RenderService* render = Engine::Current().GetService<RenderService>()) {
        // The render service is the engine's and not the scene's, so settings left by an earlier
        // scene are replaced with defaults before the shadow distance is chosen.
        render->environment() = RenderEnvironment{};
        render->environment().shadowDistance = 40.0f;
    }

    SceneObject& sun = SceneObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun.AddComponent<Light>();

    // Centred at -0.1 and 0.2 thick, so its top is at height 0. The road's top lies at 0.01, which
    // keeps the two surfaces from flickering through each other.
    Shape("Ground", PrimitiveType::Box, {0.32f, 0.40f, 0.28f}, {0, -0.1f, 0}, {80.0f, 0.2f, 80.0f});
    Shape("Road", PrimitiveType::Box, {0.16f, 0.16f, 0.17f}, {0, 0.005f, 9.0f}, {80.0f, 0.01f, 6.0f});

    Shape("RedBox", PrimitiveType::Box, {0.75f, 0.12f, 0.10f}, {-5.2f, 0.5f, 4.5f});
    Shape("YellowCylinder", PrimitiveType::Cylinder, {0.85f, 0.70f, 0.12f}, {-2.8f, 1.0f, 4.0f});
    Shape("GreenCapsule", PrimitiveType::Capsule, {0.15f, 0.60f, 0.20f}, {1.5f, 1.0f, 4.0f});
    Shape("BlueSphere", PrimitiveType::Sphere, {0.15f, 0.30f, 0.85f}, {4.5f, 0.75f, 4.0f}, {1.5f, 1.5f, 1.5f});
    Shape("Wall", PrimitiveType::Box, {0.65f, 0.62f, 0.58f}, {0.0f, 1.5f, 14.0f}, {16.0f, 3.0f, 0.4f});
    // The wall's near face is at 14 - 0.2 = 13.8, so the sign hangs 0.02 in front of it.
    Shape("Sign", PrimitiveType::Quad, {0.85f, 0.45f, 0.10f}, {-2.0f, 1.8f, 13.78f}, {4.0f, 1.2f, 1.0f});
    StreetLamp({5.5f, 0.0f, 8.0f});

    // Turned to face -z, towards the camera, which starts on that side looking roughly along +z.
    SceneObject& character = Character({0, 0, 0}, 180.0f);

    // The camera orbits a pivot at the character's chest; the follow body keeps it behind.
    SceneObject& pivot = SceneObject::Create("CameraPivot");
    pivot.transform().SetPosition(character.transform().position() + Vector3{0, 1.0f, 0});
    SandboxOrbit& orbit = pivot.AddComponent<SandboxOrbit>();
    orbit.pitch_ = 14.0f;
    orbit.yaw_ = -15.0f;
    pivot.transform().SetEulerAngles({orbit.pitch_, orbit.yaw_, 0.0f});
    SceneObject& follow = SceneObject::Create("FollowCamera");
    VirtualCamera& vcam = follow.AddComponent<VirtualCamera>();
    vcam.body.enabled = true;
    vcam.body.shoulderOffset = {0.6f, 0.4f, 0.0f};
    vcam.body.cameraDistance = 7.0f;
    vcam.SetFollow(&pivot.transform());

    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    camera.AddComponent<CameraBrain>();

    BuildSandboxPanel(scene);
}

}  // namespace rp
