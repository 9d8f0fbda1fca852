#pragma once

#include "ai/NavmeshAI.h"

namespace rp {

/// A waypoint walker that drives at walkSpeed between its points, whatever moveSpeed says.
class VehicleAI : public NavmeshAI {
public:
    void GoToPoint(std::int32_t index) override;
};

}  // namespace rp
