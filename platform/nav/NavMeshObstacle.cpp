/*
 * Adds the obstacle to the current NavMeshWorld on enable and removes it on disable, with handle_
 * at -1 in between.
 */
#include "platform/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavMeshWorld.h"

namespace rp {

NavMeshObstacle::NavMeshObstacle() { receivesFrameCalls_ = false; }

// A non-finite value keeps the former radius, while -1 is raised to 0.05.
void NavMeshObstacle::SetRadius(float metres) { radius_ = std::isfinite(metres) ? std::max(metres, 0.05f) : radius_; }

void NavMeshObstacle::SetHeight(float metres) { height_ = std::isfinite(metres) ? std::max(metres, 0.1f) : height_; }

void NavMeshObstacle::OnEnable() {
    if (NavMeshWorld* nav = NavMeshWorld::Current()) handle_ = nav->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavMeshWorld* nav = handle_ >= 0 ? NavMeshWorld::Current() : nullptr) nav->RemoveObstacle(handle_);
    handle_ = -1;
}

}  // namespace rp
