/*
 * Holds the shared population pointer and a counter whose first use registers its reset to zero.
 */
#include "ai/AIPopulation.h"

#include "core/GameStatics.h"

namespace rp {

StaticRef<AIPopulation> AIPopulation::Instance;

std::int32_t& AIPopulation::ActivatedAICount() {
    static std::int32_t count = 0;
    static const bool registered = RegisterGameStaticReset([] { count = 0; });
    (void)registered;
    return count;
}

}  // namespace rp
