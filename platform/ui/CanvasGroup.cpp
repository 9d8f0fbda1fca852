/*
 * Combines the enabled canvas groups on an object and its ancestors into one alpha or one yes/no
 * answer. Without a group the results are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

template <class F>
void ForEachGroup(const SceneObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Walked for every graphic drawn and every hit test: no allocation here.
        for (const auto& c : t->gameObject().components()) {
            // A disabled group is skipped, but the walk goes on to the groups above it.
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) f(*g);
        }
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float a = 1.0f;
    // Nested alphas of 0.5 and 0.5 give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableOf(const SceneObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const SceneObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace rp
