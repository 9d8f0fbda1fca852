#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/PopupScreens.h"
#include "core/LayerIndex.h"
#include "missions/MissionTrigger.h"
#include "missions/StoryFlow.h"
#include "missions/StoryModeLevelData.h"
#include "missions/UITextTypeWriter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/GenericPopup.h"

namespace rp::test {

/// The gameplay flow as a story level sees it, with what the level asked of it written down.
class RecordingStoryFlow : public StoryFlow {
public:
    Ref<SceneObject> spawned;
    Ref<SceneObject> hud;
    Ref<SceneObject> bubble;
    Ref<StoryModeLevelData> level;
    // A count rather than a flag, so a test can tell a level that completes twice from one that
    // completes once.
    int completions = 0;

    // Moves the existing player instead of creating one, so `spawned` must be set before a level
    // asks for a spawn.
    void SpawnPlayer(const SceneObject& at) override { spawned->transform().SetPosition(at.transform().position()); }
    SceneObject* player() const override { return spawned.get(); }
    void SetCurrentLevel(StoryModeLevelData* l) override { level = l; }
    StoryModeLevelData* currentLevel() const override { return level.get(); }
    SceneObject* UI() const override { return hud.get(); }
    SceneObject* speechBubble() const override { return bubble.get(); }
    // With no voice-over source, minimap or route finder here, a level under test has to cope with
    // null for all three.
    AudioSource* voiceOverAudioSource() const override { return nullptr; }
    MinimapRenderer* minimapRenderer() const override { return nullptr; }
    RouteFinder* routes() const override { return nullptr; }
    void OnMissioComplete() override { ++completions; }
};

/// A level on flat nothing: physics, the popup box, a HUD, a speech bubble with its typewriter
/// and OK button, a player on foot ("Player") and a car ("Vehicle"), both far from the steps.
class StoryTest : public ::testing::Test {
protected:
    StoryTest() {
        // Physics and the layers come before Build, because the scene callback already creates
        // colliders and bodies and assigns layers.
        world.engine().AddService<PhysicsWorld>();
        LayerIndex::SetUp();
        world.Build("Story", [this](Scene&) {
            popups = BuildPopupScreens();
            flow = &SceneObject::Create("GameManager").AddComponent<RecordingStoryFlow>();
            flow->hud = &SceneObject::Create("HUD");
            SceneObject& bubble = SceneObject::Create("SpeechBubble");
            SceneObject& speech = SceneObject::Create("Speech", &bubble.transform());
            speech.AddComponent<Text>();
            okButton = &SceneObject::Create("Ok", &bubble.transform()).AddComponent<Button>();
            writer = &speech.AddComponent<UITextTypeWriter>();
            writer->button = &okButton->gameObject();
            writer->speed = 0.01f;
            bubble.SetActive(false);
            flow->bubble = &bubble;

            player = &SceneObject::Create("Player");
            player->SetTag("Player");
            player->SetLayer(LayerIndex::CharacterLayer);
            player->AddComponent<CapsuleCollider>();
            // Kinematic, as there is no ground: a dynamic body would fall away, while this one
            // stays where a test puts it.
            player->AddComponent<Rigidbody>().SetIsKinematic(true);
            flow->spawned = player;
            car = &SceneObject::Create("Car");
            car->SetTag("Vehicle");
            car->SetLayer(LayerIndex::VehicleHitLayer);
            // The collider sits on a child while the "Vehicle" tag and the body are on the parent,
            // so code that starts from the touched collider has to go up to the car to find the
            // tag. The layer is set on both objects.
            SceneObject& hull = SceneObject::Create("Hull", &car->transform());
            hull.SetLayer(LayerIndex::VehicleHitLayer);
            hull.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
            car->AddComponent<Rigidbody>().SetIsKinematic(true);
            Park();

            levelRoot = &SceneObject::Create("Level");
            // Switched off before the component is added, so the level lies dormant while a test
            // adds its steps and starts when the test activates the root.
            levelRoot->SetActive(false);
            level = &levelRoot->AddComponent<StoryModeLevelData>();
            level->objectiveInfo = {"start", "one", "two", "three", "four"};
            level->startPos = &SceneObject::Create("Start", &levelRoot->transform());
            level->startPos->transform().SetPosition({-50, 0, 0});
        });
    }

    // Puts both bodies 50 m from the origin, on opposite sides. It changes the transforms without
    // stepping the world, so triggers notice the departure at the next step.
    void Park() {
        player->transform().SetPosition({-50, 0, 0});
        car->transform().SetPosition({50, 0, 0});
    }
    /// A step of `type` at `at`, in the level.
    SceneObject& Step(TriggerType type, const Vector3& at, const std::string& name = "Step") {
        // Parented to the level root, so a step is inactive until the level is.
        SceneObject& step = SceneObject::Create(name, &levelRoot->transform());
        step.SetLayer(LayerIndex::StreamingVolumeLayer);
        step.transform().SetPosition(at);
        BoxCollider& box = step.AddComponent<BoxCollider>();
        box.SetSize({6, 4, 6});
        box.SetIsTrigger(true);
        step.AddComponent<MissionTrigger>().triggerType = type;
        return step;
    }
    /// Puts `body` into the volume at `at` for a few physics steps.
    void Enter(SceneObject& body, const Vector3& at) {
        // A jump rather than a walk, so volumes in between are not touched. The body stays there
        // afterwards until it is moved again; four steps at 1/50 s make 0.08 s.
        body.transform().SetPosition(at);
        world.Step(4);
    }
    bool PopupShowing() const { return popups.popup->PopupActivation(); }
    std::string PopupBody() const { return popups.popup->bodyText_TMP->text(); }
    // Presses the button without checking that the popup is up, so a test should check
    // PopupShowing first.
    void AnswerPopup() { popups.popup->btn1->Press(); }

    TestWorld world{1.0f / 50.0f};
    // The default values of these members are applied before the constructor body runs, so they do
    // not wipe what Build assigns. The pointers do not own their objects; the scene does.
    PopupScreens popups{};
    RecordingStoryFlow* flow = nullptr;
    Button* okButton = nullptr;
    UITextTypeWriter* writer = nullptr;
    SceneObject* player = nullptr;
    SceneObject* car = nullptr;
    SceneObject* levelRoot = nullptr;
    StoryModeLevelData* level = nullptr;
};

}  // namespace rp::test
