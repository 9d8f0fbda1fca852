#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavTileData.h"

namespace rp {

/// The triangles that shape the mesh, by source, with an index of which tiles each triangle
/// reaches (its own tile and the border cells of its neighbours).
class NavGeometryStore {
public:
    /// `tileSize` metres per tile side; `border` metres a tile reads past its edge; `cellHeight`
    /// metres per voxel layer, to which every tile's floor is aligned.
    NavGeometryStore(float tileSize, float border, float cellHeight)
        : tileSize_(tileSize), border_(border), cellHeight_(cellHeight) {}

    /// Stores `geometry` under a new id (never 0) and appends the tiles it reaches to `touched`.
    /// Triangles reaching more than `maxTilesPerTriangle` tiles, or with indices outside the
    /// vertices or non-finite corners, are left out and counted in `dropped`.
    std::uint32_t Add(NavGeometry geometry, std::vector<NavTileKey>& touched, long maxTilesPerTriangle, int& dropped);
    /// Forgets a source and appends the tiles it reached to `touched`; false when unknown.
    bool Remove(std::uint32_t id, std::vector<NavTileKey>& touched);
    /// Copies the triangles that reach `key` into `input` (verts, tris, walkable, bounds); false
    /// when the tile has none.
    bool Gather(const NavTileKey& key, NavTileInput& input) const;
    /// Whether any triangle reaches `key`.
    bool Covers(const NavTileKey& key) const;

private:
    struct Source {
        NavGeometry geometry;
        std::vector<NavTileKey> tiles;
    };
    /// A triangle of a source, or (with `volume` set) one of its volumes.
    struct Entry {
        std::uint32_t source;
        std::uint32_t index;
        bool volume = false;
    };
    /// Files `entry` under every tile its box reaches; false (filing nothing) past `maxTiles`.
    bool Index(Entry entry, const Vector3& lo, const Vector3& hi, long maxTiles,
               std::unordered_map<std::uint64_t, NavTileKey>& reached);

    float tileSize_;
    float border_;
    float cellHeight_;
    std::uint32_t nextId_ = 1;
    std::unordered_map<std::uint32_t, Source> sources_;
    std::unordered_map<std::uint64_t, std::vector<Entry>> buckets_;
};

}  // namespace rp
