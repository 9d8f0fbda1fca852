/*
 * Assembles a playable scene in order of need: sky, cameras and streaming first, then the spawn
 * marker and the interface, then the GameManager that is handed pointers to them. The helpers each
 * build one group of objects and return the part that has to be wired up later. The mission and
 * phone builders receive the HUD again, so they work with the same canvas as the controls. Pools,
 * sounds, pickups, vehicles and people follow once the manager's fields are filled.
 */
#include "content/scenes/GameplayScene.h"

#include <algorithm>

#include "content/GameContent.h"
#include "content/prefabs/AdScreens.h"
#include "content/prefabs/CheckpointLevels.h"
#include "content/prefabs/CityPeople.h"
#include "content/prefabs/CityVehicles.h"
#include "content/prefabs/Crosshair.h"
#include "content/prefabs/GameplayMenus.h"
#include "content/prefabs/GunSounds.h"
#include "content/prefabs/MinimapHud.h"
#include "content/prefabs/OnScreenControls.h"
#include "content/prefabs/PhoneMissions.h"
#include "content/prefabs/PickupHud.h"
#include "content/prefabs/PlayerCharacter.h"
#include "content/prefabs/PlayerHealthBar.h"
#include "content/prefabs/PopupScreens.h"
#include "content/prefabs/SpeechBubble.h"
#include "content/prefabs/StreetPickups.h"
#include "content/prefabs/TrafficCars.h"
#include "content/prefabs/VehicleControls.h"
#include "content/prefabs/WeaponWheelPrefab.h"
#include "content/prefabs/Widgets.h"
#include "content/scenes/CityStreaming.h"
#include "core/CamerasManager.h"
#include "core/GameData.h"
#include "core/LayerIndex.h"
#include "core/PoolManager.h"
#include "core/RewardVisualizer.h"
#include "core/SFXManager.h"
#include "gameplay/GameManager.h"
#include "packages/vehicles/PlayerCamera.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerDeathCam.h"

namespace rp {

namespace {

// Without a render service there is no environment to set, and the rest of the scene is still
// built.
void SetUpSky(const CityLayout& city) {
    RenderService* render = Engine::Current().GetService<RenderService>();
    if (!render) return;
    RenderEnvironment env;
    // Far streets fade into the haze before the view runs out of loaded districts.
    env.fogStart = 90.0f;
    // The longer side decides: a city of 1000 by 800 metres gets full fog at 600. That side has to
    // be over 150 metres for the end to lie beyond the start at 90.
    env.fogEnd = std::max(city.bounds.width(), city.bounds.depth()) * 0.6f;
    env.shadowDistance = 70.0f;
    render->environment() = env;
}

// The returned camera goes into the CamerasManager's list. The listener sits on the same object,
// so sound is heard from where the picture is taken.
Camera& MainCamera() {
    SceneObject& o = SceneObject::Create("Main Camera");
    o.SetTag("MainCamera");
    Camera& camera = o.AddComponent<Camera>();
    camera.farClipPlane = 700.0f;
    o.AddComponent<CameraBrain>();
    o.AddComponent<AudioListener>();
    return camera;
}

// Describes an effect without creating it: the function inside the prefab runs later, on the root
// it is given. Colour and size are captured by value because this call has returned by then.
Prefab HitEffect(const char* name, Color color, float size) {
    return Prefab{name, [color, size](SceneObject& root) {
                      root.transform().SetLocalScale({size, size, size});
                      auto& r = root.AddComponent<MeshRenderer>(PrimitiveType::Sphere, color);
                      r.castShadows = false;
                      // The root ends up inactive, so an effect stays unseen until something
                      // switches it on.
                      root.SetActive(false);
                  }};
}

// The hit effects and the traffic share one PoolManager, which is why the traffic builder is given
// this instance.
void Pools() {
    PoolManager& pools = SceneObject::Create("PoolManager").AddComponent<PoolManager>();
    pools.bloodHitEffectTemplate = HitEffect("BloodHit", {0.55f, 0.02f, 0.02f}, 0.25f);
    pools.genericHitEffectTemplate = HitEffect("ImpactHit", {0.75f, 0.72f, 0.6f}, 0.15f);
    AddFreeModeTraffic(pools);
}

void Music() {
    AudioSystem* audio = Engine::Current().GetService<AudioSystem>();
    SceneObject& o = SceneObject::Create("SFXManager");
    AudioSource& music = o.AddComponent<AudioSource>();
    music.loop = true;
    music.playOnAwake = false;
    music.volume = 0.45f;
    SFXManager& sfx = o.AddComponent<SFXManager>();
    // Effects get a source of their own on a child object, so the loop and the 0.45 volume set
    // above apply to the music alone.
    AudioSource& effects = SceneObject::Create("SFX", &o.transform()).AddComponent<AudioSource>();
    effects.playOnAwake = false;
    sfx.audioSourceSFX = &effects;
    // Without an audio system the manager and both sources still exist, and only the clips stay
    // unset.
    if (!audio) return;
    sfx.normalBackgroundMusic = audio->clips().Get(ClipLibrary::kMusicNormal);
    sfx.intenseBackgroundMusic = audio->clips().Get(ClipLibrary::kMusicIntense);
    sfx.dollarPickupSFX = audio->clips().Get(ClipLibrary::kCashPickup);
}

// The HUD: controls at the back, then the health bar and the floating reward on top.
SceneObject& Hud() {
    // Later children draw over earlier ones, so the order of these calls is the order of the
    // layers.
    SceneObject& hud = Widgets::Canvas("HUD");
    BuildOnScreenControls(hud.transform());
    BuildVehicleControls(hud.transform());
    BuildPlayerHealthBar(hud.transform());
    BuildCrosshair(hud.transform());
    BuildPickupHud(hud.transform());
    BuildWeaponWheel(hud.transform());
    RectTransform& reward = Widgets::Panel("RewardVisualizer", hud.transform(), {0.5f, 0.72f}, {600, 120});
    // The component goes on the panel, which stays active, while the amount below it starts
    // hidden.
    reward.gameObject().AddComponent<RewardVisualizer>();
    Text& amount = Widgets::Label("Amount", reward.transform(), "", 72, {0.5f, 0.5f}, {600, 120});
    amount.bold = true;
    amount.color = Color(0.45f, 0.95f, 0.35f);
    amount.gameObject().SetActive(false);
    return hud;
}

SceneObject& FadeCover() {
    // Sorting order 100 puts the cover above the HUD canvas, which keeps the default 0. The
    // image's object is returned rather than the canvas, so callers switch or fade the cover
    // itself.
    SceneObject& canvas = Widgets::Canvas("Fade Canvas", 100);
    Image& cover = Widgets::Fill("Fade", canvas.transform(), Color(0.02f, 0.02f, 0.03f));
    return cover.gameObject();
}

}  // namespace

void BuildGameplayScene(Scene& scene, const GameContent& content) {
    const CityLayout& city = content.city;
    // Layers are set up before the builders below place objects on them.
    LayerIndex::SetUp();
    SetUpSky(city);

    SceneObject& sun = SceneObject::Create("Sun");
    sun.transform().SetEulerAngles({48.0f, -40.0f, 0.0f});
    sun.AddComponent<Light>();

    Camera& camera = MainCamera();
    PlayerCamera& rig = BuildPlayerCameraRig();
    BuildPlayerDeathCam();
    BuildStreamingVolumes(city);

    SceneObject& start = SceneObject::Create("FreeModeStartPos");
    // Only the yaw of the spawn is used, so the start marker stands upright.
    start.transform().SetPositionAndRotation(city.playerSpawn.position, Quaternion::Euler(0, city.playerSpawn.yaw, 0));

    SceneObject& ui = Hud();
    BuildPopupScreens();
    SceneObject& fade = FadeCover();
    // The menus take both the HUD and the fade cover, so those two must exist by now.
    BuildGameplayMenus(ui, fade);

    SceneObject& flow = SceneObject::Create("GameManager");
    flow.AddComponent<GameData>();
    CamerasManager& cameras = flow.AddComponent<CamerasManager>();
    cameras.cameras = {&camera.gameObject()};
    GameManager& game = flow.AddComponent<GameManager>();
    game.levelManager = &SceneObject::Create("LevelManager");
    // The level builder gets the level manager by reference, so the pointer has to be filled on
    // the line before.
    BuildCheckpointLevels(scene, *game.levelManager, content.checkpointLevels);
    game.phoneManager = &SceneObject::Create("PhoneManager");
    game.playerSpawnPoint = &SceneObject::Create("PlayerSpawnPoint");
    // Every character of the catalogue becomes a template here; none of them is placed in the
    // scene by this line.
    game.playerTemplates = PlayerCharacter::MakeAll(content.characters);
    game.playerCamera = &rig.gameObject();
    game.playerAimCamera = rig.aimCamera;
    game.freeModeStartPos = &start;
    game.UI = &ui;
    game.fade = &fade;
    // These builders are given the manager or its phone object, so they run after its fields are
    // set.
    BuildMissionHud(ui.transform(), city, game);
    BuildSpeechBubble(game);
    AddPhoneMissions(*game.phoneManager, ui.transform(), city, content.phone);

    Pools();
    Music();
    // Guns are shared through the catalogue: sounds, street pickups and people all receive the
    // same list.
    GiveGunSounds(content.guns);
    PlaceStreetPickups(city, content.guns);
    AddCityVehicles(city);
    CityPeople::AddCityPeople(content.guns);
    BuildTimedAdPanel();
}

}  // namespace rp
