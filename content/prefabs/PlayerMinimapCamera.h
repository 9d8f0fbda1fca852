#pragma once

namespace rp {

class SceneObject;

/// Gives the player the minimap's eye: a top-down camera high above, gliding after the player.
void AddPlayerMinimapCamera(SceneObject& player);

}  // namespace rp
