#pragma once

#include <string>

#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// Something a level sends the player to fetch once its checkpoint is cleared.
struct CheckpointItem {
    /// Shown in the "Get " popup.
    std::string name;
    /// Already in hand: the item is not offered again. The mission logic never sets it.
    bool picked = false;
    /// The pickable item in the street; hidden until it is offered.
    Ref<SceneObject> item;
};

}  // namespace rp
