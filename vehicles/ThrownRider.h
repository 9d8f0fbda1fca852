#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace rp {

class AudioClip;
class SceneObject;

/// What happens to a rider the vehicle has thrown: the body goes limp and falls, cries out with
/// one of `deathSoundClips`, stops sitting (`seatedFlag` on its animator), leaves the vehicle and,
/// if it is one of the city's people, is hurt by the vehicle and may be put away later.
void ThrowRider(SceneObject& vehicle, SceneObject& driver,
                const std::vector<std::shared_ptr<const AudioClip>>& deathSoundClips, std::string_view seatedFlag);

}  // namespace rp
