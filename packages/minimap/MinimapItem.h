#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace rp {

/// What a highlighted place looks like on the minimap.
enum class MinimapIcon { Objective, MissionStart, Checkpoint, Item, Hostage, Vehicle, EndPoint, Enemy };

/// Marks its object on the minimap while the minimap's renderer highlights it.
class MinimapItem : public Component {
public:
    MinimapIcon icon = MinimapIcon::Objective;
    Color color = Color(1.0f, 0.85f, 0.1f);
    /// Kept at the map's rim, pointing its way, while the object lies beyond the map's reach.
    bool clampToEdge = true;
};

}  // namespace rp
