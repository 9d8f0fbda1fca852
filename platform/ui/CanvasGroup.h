#pragma once

#include "platform/scene/Component.h"

namespace rp {

class SceneObject;

/// Fades and locks a whole subtree of widgets at once; nested groups multiply.
class CanvasGroup : public Component {
public:
    CanvasGroup() { receivesFrameCalls_ = false; }

    float alpha = 1.0f;          ///< 0 to 1, multiplies every graphic below
    bool interactable = true;    ///< false: buttons, sliders and toggles below ignore the pointer
    bool blocksRaycasts = true;  ///< false: pointers pass through everything below

    /// Product of the alphas of the enabled groups on `object` and its ancestors.
    static float AlphaOf(const SceneObject& object);
    static bool InteractableOf(const SceneObject& object);
    static bool BlocksRaycastsOf(const SceneObject& object);
};

}  // namespace rp
