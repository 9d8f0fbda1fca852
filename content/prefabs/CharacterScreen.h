#pragma once

#include "content/prefabs/MenuLinks.h"

namespace rp {

struct GameContent;
class SceneObject;
class Transform;

/// The character screen of the main menu, built inactive under `canvas`; its root panel.
SceneObject& BuildCharacterScreen(Transform& canvas, const GameContent& content, const MenuLinks& links);

}  // namespace rp
