/*
 * Frees or transfers a tile buffer that Detour's allocator owns, so dtFree releases it; moved-from
 * objects end up empty.
 */
#include "platform/nav/NavTileData.h"

#include <DetourAlloc.h>

namespace rp {

NavTileData& NavTileData::operator=(NavTileData&& o) noexcept {
    if (this != &o) {
        if (data_) dtFree(data_);
        data_ = o.data_;
        size_ = o.size_;
        o.data_ = nullptr;
        o.size_ = 0;
    }
    return *this;
}

NavTileData::~NavTileData() {
    if (data_) dtFree(data_);
}

}  // namespace rp
