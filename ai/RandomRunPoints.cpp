/*
 * Keeps one shared list of flee destinations, which each starting component replaces with its own
 * children and a game static reset empties.
 */
#include "ai/RandomRunPoints.h"

#include "core/GameStatics.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Random.h"

namespace rp {

std::vector<Ref<SceneObject>>& RandomRunPoints::RunPoints() {
    static std::vector<Ref<SceneObject>> points;
    // The static initialiser runs once, on the first call, so the reset is registered a single
    // time.
    static const bool registered = RegisterGameStaticReset([] { points.clear(); });
    (void)registered;
    return points;
}

SceneObject* RandomRunPoints::GetRandomRunPoint() {
    auto& points = RunPoints();
    if (points.empty()) return nullptr;
    return points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(points.size())))].get();
}

void RandomRunPoints::Start() {
    std::vector<Ref<SceneObject>> points;
    for (Transform* child : transform().children()) points.emplace_back(&child->gameObject());
    RunPoints() = std::move(points);
}

}  // namespace rp
