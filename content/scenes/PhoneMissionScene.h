#pragma once

namespace rp {

struct GameContent;
class Scene;

/// Free mode whose citizen pool holds only a phone mission's gang: the whole gameplay scene, with
/// a pool of unarmed gangsters that the street's spawn points never take from, so every call
/// answered finds its four gangsters waiting at the spot.
void BuildPhoneMissionScene(Scene& scene, const GameContent& content);

}  // namespace rp
