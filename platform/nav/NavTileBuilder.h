#pragma once

#include <memory>
#include <string>

#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTileData.h"

namespace rp {

/// Voxelises one tile's triangles and turns the walkable surface into a Detour tile. Touches no
/// scene object and no shared state, so each worker thread runs its own builder.
class NavTileBuilder {
public:
    explicit NavTileBuilder(const NavMeshSettings& settings);
    ~NavTileBuilder();
    NavTileBuilder(const NavTileBuilder&) = delete;
    NavTileBuilder& operator=(const NavTileBuilder&) = delete;

    /// Empty data when nothing can be walked; `error` names a failed step (out of memory, or a
    /// tile too large for Detour's vertex indices).
    NavTileResult Build(const NavTileInput& input, std::string* error = nullptr);

private:
    struct Context;
    NavMeshSettings settings_;
    std::unique_ptr<Context> ctx_;
};

}  // namespace rp
