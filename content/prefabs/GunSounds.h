#pragma once

#include <memory>
#include <vector>

namespace rp {

class GunInfo;

/// Gives every gun the shot of its family from the current engine's audio service. The catalogue
/// is read before the service starts, so a scene that hands out guns calls this as it is built;
/// without the service every gun is left silent.
void GiveGunSounds(const std::vector<std::shared_ptr<GunInfo>>& guns);

}  // namespace rp
