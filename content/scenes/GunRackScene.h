#pragma once

namespace rp {

class Scene;
struct GameContent;

/// A developer stage: every gun of the catalogue on a lit rack, seen from the side, in
/// catalogue order from the top left, five to a row. Started by name ("GunRack").
void BuildGunRackScene(Scene& scene, const GameContent& content);

}  // namespace rp
