#include "packages/minimap/RouteFinder.h"

#include "platform/scene/SceneObject.h"

namespace rp {

void RouteFinder::SetStartPoint(Transform* start) { start_ = start ? &start->gameObject() : nullptr; }
void RouteFinder::SetDestination(Transform* destination) {
    destination_ = destination ? &destination->gameObject() : nullptr;
}
void RouteFinder::StartRoute() { showing_ = true; }
void RouteFinder::StopRoute() { showing_ = false; }
Transform* RouteFinder::startPoint() const { return start_ ? &start_->transform() : nullptr; }
Transform* RouteFinder::destination() const { return destination_ ? &destination_->transform() : nullptr; }

}  // namespace rp
