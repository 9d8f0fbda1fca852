/*
 * Turns the triangles gathered for one tile into Detour tile data. They are voxelised over the
 * tile plus a border, filtered, eroded by the agent's radius, then traced into regions, contours,
 * polygons and a height detail mesh. Each stage reads what the one before it left, so the order
 * matters. A tile with nothing to walk on returns its key and generation without data and sets no
 * error; a stage that fails names itself in the error string.
 */
#include "platform/nav/NavTileBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace rp {

namespace {

// Frees Recast's intermediate buffers on every exit path.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    ~Owned() { Free(p); }
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
    explicit operator bool() const { return p != nullptr; }
};

constexpr unsigned short kWalkFlag = 1;

}  // namespace

struct NavTileBuilder::Context : rcContext {
    // False switches off Recast's logging and timers.
    Context() : rcContext(false) {}
};

NavTileBuilder::NavTileBuilder(const NavMeshSettings& settings)
    : settings_(settings), ctx_(std::make_unique<Context>()) {}

NavTileBuilder::~NavTileBuilder() = default;

NavTileResult NavTileBuilder::Build(const NavTileInput& in, std::string* error) {
    NavTileResult out;
    out.key = in.key;
    out.generation = in.generation;
    const int ntris = static_cast<int>(in.tris.size() / 3);
    const int nverts = static_cast<int>(in.verts.size() / 3);
    if (ntris == 0) return out;
    auto fail = [&](const char* step) {
        // The key and generation are already filled in, so the caller can still match a failed
        // build to its request.
        if (error) *error = step;
        return std::move(out);
    };

    const NavMeshSettings& s = settings_;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // This Recast drops spans whose clearance only equals the required height; asking for one
    // cell less keeps passages exactly as tall as the agent open.
    cfg.walkableHeight = std::max(static_cast<int>(std::ceil(s.agentHeight / cfg.ch)) - 1, 3);
    // Climb rounds down and radius rounds up, so voxel error never flatters the agent: with 0.25
    // cells, a climb of 0.4 becomes 1 cell and a radius of 0.6 becomes 3.
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: a region under 64 cells may be dropped, and one under 400 is
    // merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSizeCells;
    // NavMeshWorld works out the same border for the geometry store; change both together, or the
    // padding lacks its triangles. A radius of 3 cells gives a border of 6, so a 64-cell tile is
    // voxelised 76 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, in.bmin);
    rcVcopy(cfg.bmax, in.bmax);
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Only x and z grow; the height range stays as gathered.
    cfg.bmin[0] -= pad;
    cfg.bmin[2] -= pad;
    cfg.bmax[0] += pad;
    cfg.bmax[2] += pad;

    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    if (!solid || !rcCreateHeightfield(ctx_.get(), *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield allocation");

    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(ctx_.get(), cfg.walkableSlopeAngle, in.verts.data(), nverts, in.tris.data(), ntris,
                            areas.data());
    // Runs after the slope test, to overrule it. Such triangles are still rasterized, so they
    // block without being walkable, and an empty list leaves the slope result alone.
    for (int i = 0; i < ntris; ++i) {
        if (!in.walkable.empty() && !in.walkable[static_cast<std::size_t>(i)])
            areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    }
    if (!rcRasterizeTriangles(ctx_.get(), in.verts.data(), nverts, in.tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return fail("rasterization");

    // This filter goes first because it can make spans walkable again, such as a kerb within
    // climbing height; the two after it only take walkability away.
    rcFilterLowHangingWalkableObstacles(ctx_.get(), cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(ctx_.get(), cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(ctx_.get(), cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!chf || !rcBuildCompactHeightfield(ctx_.get(), cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    if (chf->spanCount == 0) return out;
    // Floors enclosed by a block's walls (the ground inside a building) go; a cell of slack
    // below catches the ground its foot stands on.
    std::vector<std::size_t> firstCorner(in.volumeSizes.size());
    for (std::size_t v = 0, at = 0; v < in.volumeSizes.size(); ++v) {
        firstCorner[v] = at;
        at += static_cast<std::size_t>(in.volumeSizes[v]);
    }
    auto mark = [&](std::size_t v, unsigned char area) {
        rcMarkConvexPolyArea(ctx_.get(), &in.volumeVerts[firstCorner[v] * 3], in.volumeSizes[v],
                             in.volumeHeights[v * 2] - cfg.ch, in.volumeHeights[v * 2 + 1], area, *chf);
    };
    // A volume without an area entry counts as a blocker.
    auto areaOf = [&](std::size_t v) { return v < in.volumeAreas.size() ? in.volumeAreas[v] : RC_NULL_AREA; };
    std::vector<std::size_t> marked;
    for (std::size_t v = 0; v < in.volumeSizes.size(); ++v) {
        if (areaOf(v) == RC_NULL_AREA) {
            // Blockers are cut out before erosion, so the agent's radius is kept clear of them
            // too.
            mark(v, RC_NULL_AREA);
        } else {
            marked.push_back(v);
        }
    }
    if (!rcErodeWalkableArea(ctx_.get(), cfg.walkableRadius, *chf)) return fail("erosion");
    // Areas after erosion, which only knows walkable from not; the higher id last, so it wins
    // where two overlap (a crossing painted over a road) whatever order the sources came in.
    std::stable_sort(marked.begin(), marked.end(), [&](std::size_t a, std::size_t b) { return areaOf(a) < areaOf(b); });
    for (std::size_t v : marked) mark(v, areaOf(v));
    // The region builder grows its regions from this field, so it must be computed after the last
    // change to the areas.
    if (!rcBuildDistanceField(ctx_.get(), *chf)) return fail("distance field");
    if (!rcBuildRegions(ctx_.get(), *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions");

    Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    // The flag splits long edges along walls into pieces of at most maxEdgeLen.
    if (!cset || !rcBuildContours(ctx_.get(), *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset,
                                  RC_CONTOUR_TESS_WALL_EDGES))
        return fail("contours");
    if (cset->nconts == 0) return out;

    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!pmesh || !rcBuildPolyMesh(ctx_.get(), *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    if (!dmesh ||
        !rcBuildPolyMeshDetail(ctx_.get(), *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    if (pmesh->npolys == 0) return out;
    // The detail builder lifts its points a cell above the voxel tops while the polygon corners
    // stay on them; bring them level so agents stand on the ground rather than above it.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    // Vertex indices are 16-bit and 0xffff is Detour's mark for none.
    if (pmesh->nverts >= 0xffff) return fail("too many vertices in one tile");
    // Polygons past the budget would spill into the tile bits of their references.
    if (pmesh->npolys > s.maxPolysPerTile()) return fail("too many polygons for one tile (lower maxTiles)");

    for (int i = 0; i < pmesh->npolys; ++i) {
        // A polygon with no flags passes no standard Detour filter, so this bit is what opens it
        // to queries.
        pmesh->flags[i] = pmesh->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof(p));
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike their namesakes in cfg, which count cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = in.key.x;
    p.tileY = in.key.y;
    p.tileLayer = 0;
    // Recast took the border off these bounds while building contours; cfg's padded ones would
    // misplace the tile.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fail("tile data");
    out.data = NavTileData(data, size);
    return out;
}

}  // namespace rp
