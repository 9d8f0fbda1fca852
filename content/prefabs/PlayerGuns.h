#pragma once

namespace rp {

class SceneObject;

/// Gives the player his gun slots: guns taken from the street hang from the gun holder that the
/// aiming parts put under the right hand, so build those first.
void AddPlayerGuns(SceneObject& player);

}  // namespace rp
