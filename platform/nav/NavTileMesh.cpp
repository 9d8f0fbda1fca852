/*
 * Stores finished tiles in a Detour navigation mesh and answers nearest-point and route queries on
 * it. A route takes three stages: both ends are snapped to polygons, a search lists the polygons
 * between them, and RouteAlong pulls that corridor into straight corners. RouteAlong also accepts
 * a corridor from a search run elsewhere. The const query methods share one Detour query object
 * and FindRoute's scratch buffers, so two of them must not run at once. If setup fails, both
 * Detour pointers are null and lookups report nothing found.
 */
#include "platform/nav/NavTileMesh.h"

#include <DetourCommon.h>

#include <algorithm>

namespace rp {

NavTileMesh::NavTileMesh(const NavMeshSettings& settings) {
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    dtNavMeshParams p{};
    p.orig[0] = p.orig[1] = p.orig[2] = 0.0f;
    p.tileWidth = settings.tileWorldSize();
    p.tileHeight = settings.tileWorldSize();
    p.maxTiles = settings.maxTiles;
    p.maxPolys = settings.maxPolysPerTile();
    // A failure at any step frees both objects and leaves them null, which valid() and the null
    // checks in the other methods rely on.
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&p)) || dtStatusFailed(query_->init(mesh_, kMaxQueryNodes))) {
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
        query_ = nullptr;
        mesh_ = nullptr;
    }
    // Detour passes a polygon only if it shares a bit with the include flags, so one whose flags
    // are all zero stays blocked even with 0xffff.
    filter_.setIncludeFlags(0xffff);
    filter_.setExcludeFlags(0);
    for (int a = 0; a < NavMeshSettings::kAreaCount; ++a)
        filter_.setAreaCost(a, settings.areaCosts[static_cast<std::size_t>(a)]);
    polys_.resize(kMaxRoutePolys);
    straight_.resize(kMaxRoutePolys * 3);
}

NavTileMesh::~NavTileMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavTileMesh::SetTile(const NavTileKey& key, NavTileData data) {
    if (!mesh_) return false;
    // Detour refuses a tile where one already sits, so the old one goes first; if the new one is
    // then refused, the spot stays empty.
    RemoveTile(key);
    if (data.empty()) return true;
    const int size = data.size();
    unsigned char* raw = data.Release();
    // With DT_TILE_FREE_DATA the mesh frees the buffer when the tile is removed, but only after a
    // successful add; on failure it is still ours.
    if (dtStatusFailed(mesh_->addTile(raw, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(raw);
        return false;
    }
    ++tileCount_;
    return true;
}

void NavTileMesh::RemoveTile(const NavTileKey& key) {
    if (!mesh_) return;
    const dtTileRef ref = mesh_->getTileRefAt(key.x, key.y, 0);
    if (ref && dtStatusSucceed(mesh_->removeTile(ref, nullptr, nullptr))) --tileCount_;
}

bool NavTileMesh::HasTile(const NavTileKey& key) const { return mesh_ && mesh_->getTileAt(key.x, key.y, 0) != nullptr; }

dtPolyRef NavTileMesh::FindNearest(const Vector3& p, const Vector3& halfExtents, Vector3* nearest) const {
    if (!query_) return 0;
    const float pos[3] = {p.x, p.y, p.z};
    const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float out[3] = {p.x, p.y, p.z};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(pos, ext, &filter_, &ref, out))) return 0;
    if (ref && nearest) *nearest = {out[0], out[1], out[2]};
    return ref;
}

bool NavTileMesh::FindRoute(const Vector3& from, const Vector3& to, const Vector3& halfExtents, NavRoute& route) const {
    route.corners.clear();
    route.complete = false;
    route.truncated = false;
    Vector3 start, end;
    const dtPolyRef startRef = FindNearest(from, halfExtents, &start);
    const dtPolyRef endRef = FindNearest(to, halfExtents, &end);
    if (!startRef || !endRef) return false;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    int npolys = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, s, e, &filter_, polys_.data(), &npolys, static_cast<int>(polys_.size()));
    if (dtStatusFailed(status)) return false;
    return RouteAlong(polys_.data(), npolys, status, endRef, start, end, route);
}

bool NavTileMesh::RouteAlong(const dtPolyRef* polys, int count, dtStatus status, dtPolyRef endRef, const Vector3& start,
                             const Vector3& end, NavRoute& route) const {
    route.corners.clear();
    route.complete = false;
    route.truncated = false;
    if (!query_ || count <= 0) return false;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    route.truncated = dtStatusDetail(status, DT_OUT_OF_NODES) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    // An unreachable end gives a corridor that stops at another polygon: complete is false while
    // truncated stays false, which tells it apart from a search that ran out of nodes or buffer.
    route.complete = polys[count - 1] == endRef && !route.truncated;
    if (!route.complete) {
        // Walk to the point of the last polygon reached that lies nearest the wanted end.
        float closest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(polys[count - 1], e, closest, nullptr))) dtVcopy(e, closest);
    }
    int ncorners = 0;
    const int maxCorners = static_cast<int>(straight_.size() / 3);
    if (dtStatusFailed(
            query_->findStraightPath(s, e, polys, count, straight_.data(), nullptr, nullptr, &ncorners, maxCorners)) ||
        ncorners == 0)
        return false;
    route.corners.reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) {
        const float* c = &straight_[static_cast<std::size_t>(i) * 3];
        route.corners.push_back({c[0], c[1], c[2]});
    }
    return true;
}

}  // namespace rp
