#pragma once

#include "missions/StoryFlow.h"

namespace rp {

/// The gameplay flow as the story levels reach it: each call goes to the scene's GameManager,
/// and does nothing without one.
class GameManagerStoryFlow : public StoryFlow {
public:
    void SpawnPlayer(const SceneObject& at) override;
    SceneObject* player() const override;
    void SetCurrentLevel(StoryModeLevelData* level) override;
    StoryModeLevelData* currentLevel() const override;
    SceneObject* UI() const override;
    SceneObject* speechBubble() const override;
    AudioSource* voiceOverAudioSource() const override;
    MinimapRenderer* minimapRenderer() const override;
    RouteFinder* routes() const override;
    void OnMissioComplete() override;
};

}  // namespace rp
