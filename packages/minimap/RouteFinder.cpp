/*
 * Keeps a street route between two scene objects current while it is shown. Setting an end or
 * starting the route forces a search at once, while LateUpdate searches again only when needed;
 * both go through Refresh, which empties the route if an end or the streets are missing.
 */
#include "packages/minimap/RouteFinder.h"

#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
Vector2 Ground(const Transform& t) {
    Vector3 p = t.position();
    return {p.x, p.z};
}
}  // namespace

void RouteFinder::SetStartPoint(Transform* start) {
    start_ = start ? &start->gameObject() : nullptr;
    if (showing_) Refresh(true);
}

void RouteFinder::SetDestination(Transform* destination) {
    destination_ = destination ? &destination->gameObject() : nullptr;
    if (showing_) Refresh(true);
}

void RouteFinder::StartRoute() {
    showing_ = true;
    Refresh(true);
}

void RouteFinder::StopRoute() {
    showing_ = false;
    route_.clear();
}

Transform* RouteFinder::startPoint() const { return start_ ? &start_->transform() : nullptr; }
Transform* RouteFinder::destination() const { return destination_ ? &destination_->transform() : nullptr; }

// After the frame's movement, so the map drawn this frame starts the route where the player is.
void RouteFinder::LateUpdate() {
    if (showing_) Refresh(false);
}

void RouteFinder::Refresh(bool force) {
    const Transform* from = startPoint();
    const Transform* to = destination();
    if (!from || !to || !streets) {
        route_.clear();
        return;
    }
    Vector2 a = Ground(*from);
    Vector2 b = Ground(*to);
    const float sq = redrawDistance * redrawDistance;
    // Movement is measured from the ends last routed, so slow drift adds up: at 0.5 m, two 0.3 m
    // steps one way trigger a search. An empty route is retried every frame.
    if (!force && !route_.empty() && (a - routedFrom_).sqrMagnitude() < sq && (b - routedTo_).sqrMagnitude() < sq)
        return;
    routedFrom_ = a;
    routedTo_ = b;
    streets->ShortestRoute(a, b, route_);
}

}  // namespace rp
