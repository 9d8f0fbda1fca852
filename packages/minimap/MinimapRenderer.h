#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Camera;
class MinimapItem;

/// The round minimap in a corner of the HUD: the city around its camera, the player's arrow and
/// the highlighted items.
class MinimapRenderer : public Component {
public:
    /// Above the player; the map centres on it and turns with it unless north is fixed.
    Ref<Camera> minimapCamera;
    std::vector<Ref<MinimapItem>> highlightedItems;

    /// Adds `item` once; a second add of the same item changes nothing.
    void AddHighlightedItem(MinimapItem* item);
    void RemoveHighlightedItem(MinimapItem* item);
    bool IsHighlighted(const MinimapItem* item) const;
};

}  // namespace rp
