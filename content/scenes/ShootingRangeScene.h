#pragma once

namespace rp {

class GameContent;
class Scene;

/// A developer stage for the gun hand: the first playable character armed with a plain box gun,
/// the on-foot camera rig and the crosshair, facing three gangsters who are coming for him.
/// Holding the fire button aims and fires at them.
void BuildShootingRangeScene(Scene& scene, const GameContent& content);

}  // namespace rp
