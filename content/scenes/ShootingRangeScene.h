#pragma once

namespace rp {

struct GameContent;
class Scene;

/// Free mode with someone to shoot: the whole gameplay scene, plus a target dummy standing a few
/// metres beyond the gun that lies near the spawn, facing the way the player comes. The dummy is a
/// plain-clothed human who never moves, so a walk to the gun and a burst at him plays the same on
/// every run of a seed.
void BuildShootingRangeScene(Scene& scene, const GameContent& content);

}  // namespace rp
