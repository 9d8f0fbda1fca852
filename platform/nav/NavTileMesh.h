#pragma once

#include <cstdint>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTileData.h"

namespace rp {

/// A route between two points over the mesh, as corners to walk straight between.
struct NavRoute {
    std::vector<Vector3> corners;  ///< start point first, end point last
    bool complete = false;         ///< false: the end point is the nearest reachable one
    bool truncated = false;        ///< the search ran out of room before reaching the end
};

/// Detour's tiled navigation mesh and one query object, used on the main thread only.
class NavTileMesh {
public:
    explicit NavTileMesh(const NavMeshSettings& settings);
    ~NavTileMesh();
    NavTileMesh(const NavTileMesh&) = delete;
    NavTileMesh& operator=(const NavTileMesh&) = delete;

    /// False (with nothing built) when Detour could not allocate the mesh.
    bool valid() const { return mesh_ != nullptr; }
    /// Replaces the tile at `key` (empty data just removes it); false when Detour refused it.
    bool SetTile(const NavTileKey& key, NavTileData data);
    void RemoveTile(const NavTileKey& key);
    bool HasTile(const NavTileKey& key) const;
    int tileCount() const { return tileCount_; }

    /// Nearest point of the mesh inside the box of `halfExtents` around `p`; 0 when none.
    dtPolyRef FindNearest(const Vector3& p, const Vector3& halfExtents, Vector3* nearest) const;
    /// Corners from `from` to `to`, each snapped to the mesh within `halfExtents`.
    bool FindRoute(const Vector3& from, const Vector3& to, const Vector3& halfExtents, NavRoute& route) const;
    /// The corners along polygons a search found from `start` towards `end` (whose polygon is
    /// `endRef`); `status` is the search's, which tells whether it ran out of room.
    bool RouteAlong(const dtPolyRef* polys, int count, dtStatus status, dtPolyRef endRef, const Vector3& start,
                    const Vector3& end, NavRoute& route) const;

    /// Polygons a route may cross, and nodes a search may open.
    static constexpr int kMaxRoutePolys = 4096;
    static constexpr int kMaxQueryNodes = 65535;

    dtNavMesh* mesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return filter_; }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    int tileCount_ = 0;
    mutable std::vector<dtPolyRef> polys_;
    mutable std::vector<float> straight_;
};

}  // namespace rp
