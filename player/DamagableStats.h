#pragma once

#include <cstdint>

#include "core/EventList.h"

namespace rp {

/// Hit points of one character and who hears about them. Health is deliberately not clamped:
/// an overkill shows as negative health, and it is the first hit to reach 0 that kills.
struct DamagableStats {
    std::int32_t health = 100;
    std::int32_t maxHealth = 100;  ///< what FillHealth restores
    std::int32_t lowHealth = 20;   ///< onLowHealth fires on each hit that leaves health at or below this
    static constexpr std::int32_t minHealth = 0;
    bool isDead = false;

    EventList<std::int32_t> onDamage;  ///< the damage of each accepted hit, after it is subtracted
    EventList<> onDeath;               ///< once, on the hit that kills
    EventList<> onLowHealth;

    /// Subtracts one hit and tells the listeners: damage, then low health, then death.
    /// A dead record ignores the hit entirely.
    void GiveDamage(std::int32_t damage);
};

}  // namespace rp
