#pragma once

#include "content/prefabs/MenuLinks.h"

namespace rp {

class SceneObject;
class Transform;

/// The story mode's level list, built inactive under `canvas`; its root panel.
SceneObject& BuildLevelSelect(Transform& canvas, const MenuLinks& links);

}  // namespace rp
