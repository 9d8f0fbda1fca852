#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// A body the walking agents steer around and push against without it walking the mesh itself:
/// the player, a parked cart. It follows its object each frame. It carves nothing out of the mesh:
/// agents still plan through it and give way as they meet it.
class NavMeshObstacle : public Component {
public:
    NavMeshObstacle();

    float radius() const { return radius_; }
    /// Metres; takes effect the next time the obstacle is enabled.
    void SetRadius(float metres);
    float height() const { return height_; }
    void SetHeight(float metres);

    void OnEnable() override;
    void OnDisable() override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int handle_ = -1;
};

}  // namespace rp
