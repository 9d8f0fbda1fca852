/*
 * Gives the loader a name and a callback for each scene; the building itself waits until a
 * callback is run. The order of the calls sets the build indices, so a scene inserted in the
 * middle would shift those after it.
 */
#include "content/scenes/SceneRegistry.h"

#include "content/GameContent.h"
#include "content/city/DistrictBuilder.h"
#include "content/prefabs/TrafficNetwork.h"
#include "content/scenes/CharacterScreenScene.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/GunRackScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/SandboxScene.h"
#include "content/scenes/ShootingRangeScene.h"
#include "content/scenes/StartUpScene.h"
#include "content/scenes/StoryModeScene.h"
#include "content/scenes/StreetScene.h"
#include "platform/scene/SceneLoader.h"

namespace rp {

void RegisterScenes(SceneLoader& scenes, const GameContent& content) {
    scenes.Register("StartUp", [&content](Scene& s) { BuildStartUpScene(s, content); });
    scenes.Register("MainMenu", [&content](Scene& s) { BuildMainMenuScene(s, content); });
    // The same builder as Gameplay below, under a second name and index.
    scenes.Register("FreeMode", [&content](Scene& s) { BuildGameplayScene(s, content); });
    scenes.Register("Loading", BuildLoadingScene);
    scenes.Register("StoryMode", [&content](Scene& s) { BuildStoryModeScene(s, content); });
    scenes.Register("Gameplay", [&content](Scene& s) { BuildGameplayScene(s, content); });
    // Six scenes come before, so the districts start at build index 6: three of them would take 6,
    // 7 and 8, and Sandbox would get 9.
    for (int i = 0; i < static_cast<int>(content.city.districts.size()); ++i) {
        // The index is captured by value because the loop variable is gone when the builder runs.
        // The district is looked up again then, so the list must keep its order after
        // registration.
        scenes.Register(content.city.districts[static_cast<std::size_t>(i)].name, [&content, i](Scene& s) {
            BuildDistrict(s, content.city, i);
            WireTrafficNetwork(s, content.city);
        });
    }
    // A developer stage, started by name; it stays after the game's own scenes so their build
    // indices do not move.
    scenes.Register("Sandbox", BuildSandboxScene);
    scenes.Register("ShootingRange", [&content](Scene& s) { BuildShootingRangeScene(s, content); });
    scenes.Register("GunRack", [&content](Scene& s) { BuildGunRackScene(s, content); });
    scenes.Register("Garage", BuildGarageScene);
    scenes.Register("Street", [&content](Scene& s) { BuildStreetScene(s, content); });
    scenes.Register("CharacterScreen", [&content](Scene& s) { BuildCharacterScreenScene(s, content); });
}

}  // namespace rp
