#include "packages/minimap/MinimapRenderer.h"

#include <algorithm>

#include "packages/minimap/MinimapItem.h"

namespace rp {

void MinimapRenderer::AddHighlightedItem(MinimapItem* item) {
    if (!item || IsHighlighted(item)) return;
    highlightedItems.emplace_back(item);
}

void MinimapRenderer::RemoveHighlightedItem(MinimapItem* item) {
    std::erase_if(highlightedItems, [item](const Ref<MinimapItem>& i) { return !i || i.get() == item; });
}

bool MinimapRenderer::IsHighlighted(const MinimapItem* item) const {
    return std::any_of(highlightedItems.begin(), highlightedItems.end(),
                       [item](const Ref<MinimapItem>& i) { return i.get() == item; });
}

}  // namespace rp
