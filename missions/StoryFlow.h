#pragma once

#include "core/StaticRef.h"
#include "platform/scene/Component.h"

namespace rp {

class AudioSource;
class MinimapRenderer;
class RouteFinder;
class StoryModeLevelData;

/// What a scripted story level needs of the gameplay flow. The flow sits a layer above the
/// missions, so it implements this and registers in Instance; a level without one skips the
/// steps that need it.
class StoryFlow : public Component {
public:
    static StaticRef<StoryFlow> Instance;

    StoryFlow() { receivesFrameCalls_ = false; }

    /// Spawns the selected character at `at`, weightless until the city around it has loaded.
    virtual void SpawnPlayer(const SceneObject& at) = 0;
    virtual SceneObject* player() const = 0;
    /// The running level: the mission-complete popup states its reward and pays it.
    virtual void SetCurrentLevel(StoryModeLevelData* level) = 0;
    virtual StoryModeLevelData* currentLevel() const = 0;
    /// The HUD's root, hidden for cut-scene speech.
    virtual SceneObject* UI() const = 0;
    virtual SceneObject* speechBubble() const = 0;
    virtual AudioSource* voiceOverAudioSource() const = 0;
    virtual MinimapRenderer* minimapRenderer() const = 0;
    virtual RouteFinder* routes() const = 0;
    /// Opens the next level and shows the mission-complete screen.
    virtual void OnMissioComplete() = 0;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
};

}  // namespace rp
