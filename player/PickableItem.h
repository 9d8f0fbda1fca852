#pragma once

#include <cstdint>
#include <string_view>

#include "missions/Activatable.h"
#include "player/IPickableItem.h"

namespace rp {

/// An item the player collects by walking into it: the mission item of a story level, and the
/// base of the guns lying in the street. It is collected once.
class PickableItem : public Activatable, public IPickableItem {
public:
    std::int32_t index = 0;
    /// The story level of the level area it lies in.
    std::int32_t level = 0;
    /// Collected already.
    bool picked = false;

    static constexpr const char* kPickedTitle = "Item picked!";
    static constexpr const char* kPickedBody = "Now deliver it to destination marked on minimap";

    std::int32_t ItemIndex() const override { return index; }
    /// The index is the scene's to set; the game never renumbers an item.
    void SetItemIndex(std::int32_t /*value*/) override {}

    void Activation(bool value) override;
    /// Collects the item. Nothing happens once it is picked.
    virtual void Pick();

    void OnTriggerEnter(Collider& other) override;

protected:
    /// Hides the item, marks it picked and writes the "pickup" trace line of `kind`.
    void Collect(std::string_view kind);
};

}  // namespace rp
