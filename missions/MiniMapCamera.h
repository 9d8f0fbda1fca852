#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// The minimap's eye: it glides above the player at its own height, a little behind, so the
/// map's centre moves smoothly instead of jumping with every step.
class MiniMapCamera : public Component {
public:
    /// How quickly the eye catches up: the fraction of the gap closed is delta time times this.
    static constexpr float kCatchUp = 10.0f;

    Ref<SceneObject> playerTransform;

    void Start() override;
    void LateUpdate() override;

private:
    // Kept in world space: the eye rides on the player's object, whose moves would otherwise
    // carry it along before it had glided anywhere.
    Vector3 glide_;
};

}  // namespace rp
