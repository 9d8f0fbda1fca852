#pragma once

#include <cstdint>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"

namespace rp {

class HumanAI;

/// What the spawn trigger and the humans need of the pool of pooled humans around the player.
/// The population controller derives from this and registers itself in Instance.
class AIPopulation : public Component {
public:
    static StaticRef<AIPopulation> Instance;

    /// Enabled HumanAI components: raised when one is enabled, lowered when one is disabled.
    static std::int32_t& ActivatedAICount();

    /// Fewer humans are active than the population allows.
    virtual bool canActivateNewAI() const = 0;
    /// Brings the first inactive pooled human to `spawnPoint`, activating its object when
    /// `activation`; nullptr when every pooled human is in use.
    virtual HumanAI* ActivateNewAI(Transform& spawnPoint, bool activation) = 0;
};

}  // namespace rp
