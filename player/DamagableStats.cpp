#include "player/DamagableStats.h"

#include <algorithm>
#include <limits>

namespace rp {

void DamagableStats::GiveDamage(std::int32_t damage) {
    if (isDead) return;
    // Saturate rather than wrap: a huge hit on an already negative record must still read as dead.
    std::int64_t next = static_cast<std::int64_t>(health) - damage;
    health = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
    onDamage.Raise(damage);
    if (health <= lowHealth) onLowHealth.Raise();
    if (health <= 0) {
        isDead = true;
        onDeath.Raise();
    }
}

}  // namespace rp
