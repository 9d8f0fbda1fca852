#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Camera;
class Health;
class Image;
class RectTransform;

/// The crosshair on the HUD: it glides onto the first locked target while that target is in
/// range and turns red there, and goes back home in white otherwise. It lives on an object of its
/// own so that hiding the crosshair widget does not stop it listening for the order to show it.
class CrosshairController : public Component {
public:
    /// Fraction of the gap to the target closed per second of frame time.
    static constexpr float kFollowRate = 9.0f;

    Ref<RectTransform> crosshairRect;
    Ref<Image> crossImage;
    /// The point being tracked: the first target's hit point, or a detected walker's.
    Ref<SceneObject> target;
    Ref<Camera> cam;
    bool detecting = false;
    /// The widget's anchored position at start, canvas units.
    Vector2 defaultPos;

    void OnTargetDetected(Health* health);
    void OnCrosshairActivation(bool value);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTargetDeath();
    void GoHome();
    void Follow(const Vector3& world);
};

}  // namespace rp
