#pragma once

namespace rp {

class SceneObject;

/// What sits around the gameplay HUD `hud` (the canvas of the touch controls): the layouts of
/// on foot with fists, on foot with a gun and driving, the weapon icon beside the cash, the pause
/// and death menus, the checkpoint reward panel and the head-shot banner on a canvas of their
/// own above it, the mouse look while playing, and the fade of `fadeCover` (the loading cover's
/// image) once the city has loaded.
void BuildGameplayMenus(SceneObject& hud, SceneObject& fadeCover);

}  // namespace rp
