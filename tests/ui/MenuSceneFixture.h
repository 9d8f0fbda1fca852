/*
 * Sets up a test world with the services the menu scene needs, loads the game's data files into
 * the content, and builds the scene from it on request. The constructor must finish before Build,
 * which steps the world once and then looks up the three menu pointers. Another Build replaces the
 * scene and those pointers, while the world and its services stay.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/scenes/MainMenuScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"
#include "player/CharacterCatalog.h"
#include "tests/support/TestWorld.h"
#include "ui/MainMenu.h"
#include "ui/ModeSelection.h"
#include "ui/SettingsMenu.h"
#include "ui/WebLinks.h"

namespace rp::test {

/// The menu scene as the game builds it, from the game's own character list and links, beside
/// empty stand-ins for the scenes it leads to. Each fixture builds it from `prefsPath`'s store.
class MenuScene {
public:
    // The world runs at 60 steps a second, so a test can turn steps into time: 3 steps are 0.05 s.
    explicit MenuScene(const std::string& prefsPath = ":memory:") : world(1.0f / 60.0f, Settings(prefsPath)) {
        AudioSettings quiet;
        quiet.preloadClips = false;
        input = &world.engine().AddService<InputSystem>();
        audio = &world.engine().AddService<AudioSystem>(quiet);
        world.engine().AddService<TweenRunner>();
        const std::string data = RIDGEPORT_SOURCE_DIR "/assets/data/";
        CharacterCatalogLoad characters = CharacterCatalog::Load(data + CharacterCatalog::kFileName);
        WebLinksLoad links = WebLinksFile::Load(data + WebLinksFile::kFileName);
        // An expectation, because a fatal assertion returns from its function and cannot be used
        // in a constructor. After a failed load the content keeps its defaults.
        EXPECT_TRUE(characters.characters && links.links) << characters.error << links.error;
        if (characters.characters) content.characters = *characters.characters;
        if (links.links) content.links = *links.links;
        for (const char* next : {"Loading", "FreeMode", "StoryMode", "Gameplay"}) {
            world.engine().scenes().Register(next, [](Scene&) {});
        }
    }

    // The step lets the scene start before the lookup. The lookups must also find inactive
    // objects, since the menu starts hidden when the level list was requested.
    void Build() {
        world.Build("MainMenu", [this](Scene& s) { BuildMainMenuScene(s, content); });
        world.Step();
        main = FindObjectOfType<MainMenu>(true);
        mode = FindObjectOfType<ModeSelection>(true);
        settings = FindObjectOfType<SettingsMenu>(true);
    }

    // A null reference counts as not shown, and so does a panel that is active itself but sits
    // under an inactive parent.
    bool Shown(const Ref<SceneObject>& panel) const { return panel && panel->activeInHierarchy(); }
    void PressBack() {
        input->InjectKey(KeyCode::Escape, true);
        world.Step();
        input->InjectKey(KeyCode::Escape, false);
        world.Step();
    }
    std::string ActiveScene() const { return SceneManager::GetActiveScene().name(); }

    // Declared before the world and so destroyed after it; the scene builder given to the world
    // refers to this object.
    GameContent content;
    TestWorld world;
    InputSystem* input = nullptr;
    AudioSystem* audio = nullptr;
    MainMenu* main = nullptr;
    ModeSelection* mode = nullptr;
    SettingsMenu* settings = nullptr;

private:
    // Static because it runs while the world member is still being constructed.
    static EngineSettings Settings(const std::string& prefsPath) {
        EngineSettings s = TestWorld::DefaultSettings();
        s.prefsPath = prefsPath;
        return s;
    }
};

}  // namespace rp::test
