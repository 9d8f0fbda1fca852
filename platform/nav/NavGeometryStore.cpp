/*
 * Keeps each source's geometry and an index from tile to the triangles and volumes that reach it,
 * so a tile can be gathered without scanning everything. Add stores a source and files its parts
 * through Index; Gather later follows a tile's entries back into the stored geometry and flattens
 * them into build input. Remove uses the source's own tile list to undo the filing. Entries refer
 * to geometry by source id and position, so a stored geometry must not be reordered while it is
 * indexed.
 */
#include "platform/nav/NavGeometryStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rp {

std::uint32_t NavGeometryStore::Add(NavGeometry geometry, std::vector<NavTileKey>& touched, long maxTilesPerTriangle,
                                    int& dropped) {
    dropped = 0;
    const std::uint32_t id = nextId_++;
    Source& src = sources_[id];
    src.geometry = std::move(geometry);
    const NavGeometry& g = src.geometry;
    const int nverts = static_cast<int>(g.vertices.size());
    // Keyed by packed tile, so a tile reached by many triangles is reported once per call.
    std::unordered_map<std::uint64_t, NavTileKey> reached;
    for (int t = 0; t < g.triangleCount(); ++t) {
        const int* idx = &g.indices[static_cast<std::size_t>(t) * 3];
        if (idx[0] < 0 || idx[1] < 0 || idx[2] < 0 || idx[0] >= nverts || idx[1] >= nverts || idx[2] >= nverts) {
            // A dropped triangle stays in the stored geometry and is merely not filed, which keeps
            // the positions of later triangles and their walkable flags matched.
            ++dropped;
            continue;
        }
        const Vector3& a = g.vertices[static_cast<std::size_t>(idx[0])];
        const Vector3& b = g.vertices[static_cast<std::size_t>(idx[1])];
        const Vector3& c = g.vertices[static_cast<std::size_t>(idx[2])];
        auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
        if (!finite(a) || !finite(b) || !finite(c)) {
            ++dropped;
            continue;
        }
        const Vector3 lo = Vector3::Min(a, Vector3::Min(b, c));
        const Vector3 hi = Vector3::Max(a, Vector3::Max(b, c));
        if (!Index({id, static_cast<std::uint32_t>(t), false}, lo, hi, maxTilesPerTriangle, reached)) ++dropped;
    }
    for (std::size_t v = 0; v < g.volumes.size(); ++v) {
        Vector3 lo{std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()};
        Vector3 hi{std::numeric_limits<float>::lowest(), 0, std::numeric_limits<float>::lowest()};
        for (const Vector3& c : g.volumes[v].footprint) {
            lo = Vector3::Min(lo, c);
            hi = Vector3::Max(hi, c);
        }
        // Refused volumes are counted in `dropped` along with triangles. An empty footprint is
        // refused too: its lo stays far above its hi, and the two negative spans multiply to an
        // enormous count.
        if (!Index({id, static_cast<std::uint32_t>(v), true}, lo, hi, maxTilesPerTriangle, reached)) ++dropped;
    }
    for (const auto& [packed, key] : reached) {
        src.tiles.push_back(key);
        touched.push_back(key);
    }
    return id;
}

// Widens the box by the border before finding its tiles. With 19.2 m tiles and a 1 m border, x
// from 18.5 to 19.0 becomes 17.5 to 20.0 and reaches columns 0 and 1, although the box lies wholly
// in column 0.
bool NavGeometryStore::Index(Entry entry, const Vector3& lo, const Vector3& hi, long maxTiles,
                             std::unordered_map<std::uint64_t, NavTileKey>& reached) {
    // Counted in doubles first: a stray kilometre-wide triangle must not spin here for minutes.
    const double fx0 = std::floor((lo.x - border_) / tileSize_), fx1 = std::floor((hi.x + border_) / tileSize_);
    const double fz0 = std::floor((lo.z - border_) / tileSize_), fz1 = std::floor((hi.z + border_) / tileSize_);
    const double count = (fx1 - fx0 + 1.0) * (fz1 - fz0 + 1.0);
    if (!std::isfinite(count) || count > static_cast<double>(maxTiles)) return false;
    for (int x = static_cast<int>(fx0); x <= static_cast<int>(fx1); ++x) {
        for (int z = static_cast<int>(fz0); z <= static_cast<int>(fz1); ++z) {
            const NavTileKey key{x, z};
            buckets_[key.packed()].push_back(entry);
            reached.emplace(key.packed(), key);
        }
    }
    return true;
}

bool NavGeometryStore::Remove(std::uint32_t id, std::vector<NavTileKey>& touched) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return false;
    for (const NavTileKey& key : it->second.tiles) {
        auto b = buckets_.find(key.packed());
        if (b != buckets_.end()) {
            std::erase_if(b->second, [id](const Entry& e) { return e.source == id; });
            // Dropping emptied buckets keeps the index from growing as sources come and go.
            if (b->second.empty()) buckets_.erase(b);
        }
        touched.push_back(key);
    }
    // Erased last, since the loop above walks the tile list held inside this source.
    sources_.erase(it);
    return true;
}

bool NavGeometryStore::Gather(const NavTileKey& key, NavTileInput& input) const {
    auto b = buckets_.find(key.packed());
    // Returns before touching `input`, which then keeps its former contents.
    if (b == buckets_.end() || b->second.empty()) return false;
    input.key = key;
    input.verts.clear();
    input.tris.clear();
    input.walkable.clear();
    float ymin = std::numeric_limits<float>::max();
    float ymax = std::numeric_limits<float>::lowest();
    input.volumeVerts.clear();
    input.volumeSizes.clear();
    input.volumeHeights.clear();
    input.volumeAreas.clear();
    for (const Entry& e : b->second) {
        const NavGeometry& g = sources_.at(e.source).geometry;
        if (e.volume) {
            const NavVolume& v = g.volumes[e.index];
            // Every outline point is written at the volume's floor; the height range goes
            // separately into volumeHeights, and volumeSizes tells how many points belong to each
            // volume.
            for (const Vector3& c : v.footprint) input.volumeVerts.insert(input.volumeVerts.end(), {c.x, v.ymin, c.z});
            input.volumeSizes.push_back(static_cast<int>(v.footprint.size()));
            input.volumeHeights.insert(input.volumeHeights.end(), {v.ymin, v.ymax});
            input.volumeAreas.push_back(static_cast<unsigned char>(v.area));
            continue;
        }
        const std::size_t t = e.index;
        for (int k = 0; k < 3; ++k) {
            const Vector3& v = g.vertices[static_cast<std::size_t>(g.indices[t * 3 + static_cast<std::size_t>(k)])];
            // Corners are copied per triangle, not shared, so the index is the number of vertices
            // written so far: the second triangle gets 3, 4, 5.
            input.tris.push_back(static_cast<int>(input.verts.size() / 3));
            input.verts.insert(input.verts.end(), {v.x, v.y, v.z});
            ymin = std::min(ymin, v.y);
            ymax = std::max(ymax, v.y);
        }
        // Triangles beyond the end of the flag list count as walkable, which covers the empty
        // list.
        input.walkable.push_back(t >= g.walkable.size() || g.walkable[t] ? 1 : 0);
    }
    input.bmin[0] = static_cast<float>(key.x) * tileSize_;
    // The key's y holds the tile's z index. These bounds are the bare tile, although the triangles
    // gathered may reach in from the border.
    input.bmin[2] = static_cast<float>(key.y) * tileSize_;
    input.bmax[0] = input.bmin[0] + tileSize_;
    input.bmax[2] = input.bmin[2] + tileSize_;
    // Floors on the same voxel layers in every tile: otherwise neighbours round the same street to
    // different heights and their edges fail to meet.
    input.bmin[1] = (std::floor(ymin / cellHeight_) - 1.0f) * cellHeight_;
    // The floor lies at least one layer below the lowest vertex: with 0.2 m layers, a ymin of 0.5
    // gives floor(2.5) - 1 = 1 layer, or 0.2 m. The ceiling needs no such alignment.
    input.bmax[1] = ymax + 1.0f;
    return true;
}

// A tile reached only by a volume counts as covered as well.
bool NavGeometryStore::Covers(const NavTileKey& key) const {
    auto b = buckets_.find(key.packed());
    return b != buckets_.end() && !b->second.empty();
}

}  // namespace rp
