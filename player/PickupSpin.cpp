/*
 * Scales the turn by frame time, so its speed ignores frame rate.
 */
#include "player/PickupSpin.h"

#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

void PickupSpin::Update() { transform().Rotate({0.0f, degreesPerSecond * Time::deltaTime(), 0.0f}); }

}  // namespace rp
