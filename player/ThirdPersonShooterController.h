#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class HumanAI;

/// The player's gun hand: aims through the centre of the screen and fires the held gun at the
/// first locked target. The list of locked targets is shared by the whole game: the melee system
/// turns toward its first entry, the crosshair follows it, and a human who starts chasing the
/// player puts himself on it.
class ThirdPersonShooterController : public Component {
public:
    /// Squared-distance limit of a shot at the first target: 50 units.
    static constexpr float kShotRangeSquared = 2500.0f;

    /// Locked hostile characters in lock order; the first is the one shot at.
    static std::vector<Ref<HumanAI>>& Targets();
    /// The first target was within range the last time the fire button was held with a gun.
    static bool& TargetIsInRange();
    static bool hasTarget();
    /// The first target still alive in the list, or nullptr; dead handles are dropped.
    static HumanAI* FirstTarget();
    /// Appends `target` unless it is listed already; it leaves the list when it dies.
    static void AddTarget(HumanAI* target);
    /// The same, inserted at `index` (clamped to the list).
    static void AddTargetAt(int index, HumanAI* target);

private:
    static void RemoveTarget(HumanAI* target);
};

}  // namespace rp
