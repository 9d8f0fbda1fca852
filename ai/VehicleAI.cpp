/*
 * Reapplies walkSpeed after the base class has chosen the point.
 */
#include "ai/VehicleAI.h"

namespace rp {

void VehicleAI::GoToPoint(std::int32_t index) {
    NavmeshAI::GoToPoint(index);
    SetAgentSpeed(walkSpeed);
}

}  // namespace rp
