/*
 * Schedules its object's delayed destruction once, when the component starts.
 */
#include "core/Effect.h"

#include "platform/scene/Objects.h"

namespace rp {

void Effect::Start() { Destroy(gameObject(), kLifetime); }

}  // namespace rp
