/*
 * Instantiates the shipped player templates and checks that the cameras and the health bar attach
 * themselves to the player. The rigs and the bar are mostly built first and the player spawned
 * afterwards, so the tests depend on the spawn being announced to what already exists; one case
 * builds a rig late and expects it to find the registered player. Death is raised as an event and
 * damage is dealt through the health component, after which the live camera or the slider is read.
 */
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "content/prefabs/PlayerCharacter.h"
#include "content/prefabs/PlayerHealthBar.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/PlayerCamera.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Objects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "player/CharacterCatalog.h"
#include "player/Health.h"
#include "player/PlayerDeathCam.h"
#include "player/PlayerHealth.h"
#include "player/ThirdPersonController.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

// A failed load is recorded as a test failure and yields an empty list, so callers that take
// front() depend on the data file loading with at least one character.
std::vector<CharacterData> ShippedCharacters() {
    auto load = CharacterCatalog::Load(std::string(RIDGEPORT_SOURCE_DIR) + "/assets/data/characters.json");
    EXPECT_TRUE(load.characters) << load.error;
    return load.characters ? *load.characters : std::vector<CharacterData>{};
}

/// The colours a character's body parts are drawn in, as one comparable set.
std::set<std::tuple<float, float, float>> Look(SceneObject& character) {
    // Parts that share a colour collapse into one entry, so neither the number nor the order of
    // the parts affects the comparison.
    std::set<std::tuple<float, float, float>> colours;
    for (MeshRenderer* r : character.GetComponentsInChildren<MeshRenderer>()) {
        const Color& c = r->material()->color;
        colours.insert({c.r, c.g, c.b});
    }
    return colours;
}

TEST(PlayerCharacter, EveryTemplateIsAWholePlayerAndEachLooksDifferent) {
    TestWorld world;
    world.engine().AddService<PhysicsWorld>();
    const auto characters = ShippedCharacters();
    const auto prefabs = PlayerCharacter::MakeAll(characters);
    ASSERT_EQ(prefabs.size(), characters.size());

    // Two characters with the same colours would become one entry here, leaving fewer looks than
    // prefabs at the end.
    std::set<std::set<std::tuple<float, float, float>>> looks;
    for (std::size_t i = 0; i < prefabs.size(); ++i) {
        // Players are placed 3 m apart so that their capsules do not overlap.
        SceneObject& p = Instantiate(prefabs[i], {static_cast<float>(i) * 3.0f, 0.0f, 0.0f});
        EXPECT_EQ(p.tag(), "Player");
        EXPECT_EQ(p.layer(), LayerIndex::CharacterLayer);
        EXPECT_NE(p.GetComponent<CharacterController>(), nullptr);
        ASSERT_NE(p.GetComponent<Animator>(), nullptr);
        EXPECT_NE(p.GetComponent<Animator>()->controller(), nullptr);
        EXPECT_NE(p.GetComponent<AudioSource>(), nullptr);
        ASSERT_NE(p.GetComponent<Health>(), nullptr);
        EXPECT_EQ(p.GetComponent<Health>()->stats.maxHealth, 100);
        auto* controller = p.GetComponent<ThirdPersonController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->VeyraCameraTarget);
        EXPECT_EQ(controller->VeyraCameraTarget->name(), PlayerCharacter::kCameraTargetName);
        // His own layer must not count as ground, or the ground check could find his own capsule.
        EXPECT_FALSE(controller->GroundLayers.Contains(LayerIndex::CharacterLayer));
        // Several players exist by now, and the registry must name the one spawned last.
        EXPECT_EQ(GameController::GetPlayer(), &p);
        looks.insert(Look(p));
    }
    EXPECT_EQ(looks.size(), prefabs.size());
}

TEST(PlayerCameraRig, RegistersBothCamerasAndFollowsThePlayersCameraTarget) {
    TestWorld world;
    world.engine().AddService<PhysicsWorld>();
    PlayerCamera& rig = BuildPlayerCameraRig();
    EXPECT_EQ(GameController::PlayerCam().get(), &rig.gameObject());
    ASSERT_TRUE(GameController::PlayerAimCamera());
    EXPECT_FALSE(GameController::PlayerAimCamera()->activeSelf());  // on only while aiming

    SceneObject& player = Instantiate(PlayerCharacter::Make(ShippedCharacters().front()));
    Transform* cameraTarget = &player.GetComponent<ThirdPersonController>()->VeyraCameraTarget->transform();
    // The rig was built when no player existed, so its follow target can only have been set by the
    // spawn.
    EXPECT_EQ(rig.followCamera->follow(), cameraTarget);
    EXPECT_EQ(GameController::PlayerAimCamera()->GetComponent<VirtualCamera>()->follow(), cameraTarget);

    // A rig built after the player finds it in the registry.
    PlayerCamera& late = BuildPlayerCameraRig();
    EXPECT_EQ(late.followCamera->follow(), cameraTarget);
}

TEST(PlayerDeathCamera, KeepsThePlayerInViewFromSpawnOnAndGoesLiveWhenHeDies) {
    TestWorld world;
    world.engine().AddService<PhysicsWorld>();
    PlayerCamera& rig = BuildPlayerCameraRig();
    PlayerDeathCam& death = BuildPlayerDeathCam();
    ASSERT_TRUE(death.deathCam);
    VirtualCamera& v = *death.deathCam;
    SceneObject& player = Instantiate(PlayerCharacter::Make(ShippedCharacters().front()));
    EXPECT_EQ(v.follow(), &player.transform());
    EXPECT_EQ(v.lookAt(), &player.transform());
    EXPECT_EQ(VirtualCamera::live(), rig.followCamera.get()) << "play goes on through the follow camera";

    // Only the event is raised and his health is untouched. The camera must switch within the
    // call, since no step follows.
    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_EQ(VirtualCamera::live(), &v);
    CameraState s = v.State();
    EXPECT_GT(s.position.y, player.transform().position().y + 2.0f) << "looking down at where he lies";
    // The camera's forward axis must point at the player's origin to within half a degree.
    EXPECT_LT(Vector3::Angle(s.rotation * Vector3::forward(), player.transform().position() - s.position), 0.5f);
}

TEST(PlayerHealthBarWidget, FillsWhenThePlayerSpawnsAndDropsWithHits) {
    TestWorld world;
    world.engine().AddService<PhysicsWorld>();
    SceneObject& hud = SceneObject::Create("HUD");
    hud.AddComponent<Canvas>();
    PlayerHealth& bar = BuildPlayerHealthBar(hud.transform());
    ASSERT_TRUE(bar.healthSlider);
    EXPECT_FALSE(bar.healthSlider->interactable());

    SceneObject& player = Instantiate(PlayerCharacter::Make(ShippedCharacters().front()));
    // The slider is read after 5 s, which leaves time for it to reach its value; the comparison is
    // exact.
    world.Advance(5.0f);
    EXPECT_EQ(bar.healthSlider->value(), 100.0f);
    // The hit has no attacker. It takes 45 from 100, so the bar must settle at 55, which is under
    // the colour threshold of 60.
    player.GetComponent<Health>()->TakeDamage(nullptr, 45);
    world.Advance(5.0f);
    EXPECT_EQ(bar.healthSlider->value(), 55.0f);
    EXPECT_NEAR(bar.fillImage->color.g, 0.0f, 0.01f);  // red below 60
}

}  // namespace
}  // namespace rp
