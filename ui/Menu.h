#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// A screen of the in-game menus, shown and hidden through its panel.
class Menu : public Component {
public:
    Ref<SceneObject> panel;

    /// The player gives up: the game goes on at normal speed.
    virtual void OnClickDie();
    /// Menus that offer an advertisement for a reward override it.
    virtual void OnClickWatchVideoAd() {}

protected:
    void ShowPanel(bool value);
};

}  // namespace rp
