#pragma once

#include <cstddef>
#include <optional>

#include "platform/math/Vector3.h"
#include "platform/scene/LayerMask.h"

namespace rp {

class CharacterController;

/// The player's way back when the streaming city lets him down: a district's scenery that
/// arrives around him (long frames let him walk, weightless, where a building is still to come)
/// or a fall through ground that came too late. It remembers where he last stood clear on the
/// ground and puts him on the nearest walkable point instead.
class FallRecovery {
public:
    /// Where the player came into the world: the last resort when nowhere nearer will do.
    void SetHome(const Vector3& feet) { home_ = feet; }

    /// Checked once a frame before the player moves, with the scenery layers and whether the
    /// ground check found ground. Returns where to put his feet, or nothing when all is well.
    std::optional<Vector3> Check(const CharacterController& capsule, LayerMask scenery, bool grounded, float fallLimit);

    /// Whether static scenery reaches into the capsule's core (more than a skin's contact).
    static bool Embedded(const CharacterController& capsule, const Vector3& feet, LayerMask scenery);

private:
    std::optional<Vector3> WalkablePointNear(const CharacterController& capsule, const Vector3& feet,
                                             LayerMask scenery) const;
    void Remember(const Vector3& feet);

    static constexpr std::size_t kRemembered = 8;
    Vector3 safe_[kRemembered];
    std::size_t count_ = 0;  ///< spots remembered so far, the newest at (count_ - 1) % kRemembered
    std::optional<Vector3> home_;
};

}  // namespace rp
