#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Camera;
class RectTransform;
class Text;

/// The objective tracker: a world object the missions move onto the current objective. While
/// it tracks, the HUD's indicator sits over the objective, slides along the screen's edges when
/// the objective is off screen, and states its distance.
///
/// Deactivating the tracker's object ends the tracking but keeps this component, so the mission
/// controller that re-activates the same tracker at its next start gets it tracking again.
class ObjectivesTracking : public Component {
public:
    /// Seconds between indicator placements and between distance updates.
    static constexpr float kPlacementPeriod = 0.01f;
    static constexpr float kDistancePeriod = 0.5f;
    /// At this distance or closer the objective is in plain sight and the indicator hides.
    static constexpr int kHideWithin = 20;

    Ref<RectTransform> objectiveRect;
    Ref<Camera> cam;
    Ref<SceneObject> playerTransform;
    float xMin = 140.0f;  ///< pixels kept free left and right
    float yMin = 140.0f;  ///< pixels kept free at the bottom
    float xMax = 0.0f;
    float yMax = 0.0f;
    float bannerHeight = 0.0f;
    Ref<Text> distanceText;

    void HighlightObjective();
    void UpdateDistance();
    bool tracking() const { return tracking_; }
    /// The whole metres to the player at the last distance update, while tracking.
    std::optional<int> shownDistance() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    /// Takes the HUD's indicator, its label and the main camera, where still missing.
    void SetUp();
    /// The margins for the screen's current size: a window may change size mid-mission.
    void UpdateMargins();
    void OnPlayerSpawned(SceneObject* player);
    void StartTracking(SceneObject& player);

    bool tracking_ = false;
    int distance_ = -1;
};

}  // namespace rp
