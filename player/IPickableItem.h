#pragma once

#include <cstdint>

namespace rp {

/// Anything the player can collect and a level can count by number.
class IPickableItem {
public:
    virtual ~IPickableItem() = default;
    virtual std::int32_t ItemIndex() const = 0;
    virtual void SetItemIndex(std::int32_t value) = 0;
};

}  // namespace rp
