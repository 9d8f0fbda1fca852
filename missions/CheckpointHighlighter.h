#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Camera;
class RectTransform;
class Text;

/// An objective indicator for a marker placed in the scene (a checkpoint): it follows the
/// marker on screen, slides along the edges when it is off screen, and states the marker's
/// distance from the camera.
class CheckpointHighlighter : public Component {
public:
    static constexpr float kPeriod = 0.05f;

    Ref<Camera> cam;
    Ref<SceneObject> playerTransform;
    Ref<RectTransform> objectiveRect;
    Ref<Text> distanceText;
    float xMin = 140.0f;
    float yMin = 140.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;
    bool playerSpawned = false;

    void HighlightObjective();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerSpawned(SceneObject* player);
    void StartHighlighting(SceneObject& player);
};

}  // namespace rp
