/*
 * Runs one path query over the navigation mesh in slices. Begin snaps both ends to polygons and
 * opens the search, Step advances it, and Finish turns the polygon chain into corners. begun_ and
 * running_ carry the state between calls: Finish gives a route only once the search has begun and
 * stopped running.
 */
#include "platform/nav/NavRouteSearch.h"

#include <algorithm>

namespace rp {

NavRouteSearch::NavRouteSearch(const NavTileMesh& mesh) : mesh_(mesh) {
    query_ = dtAllocNavMeshQuery();
    // A query that can't be set up is freed and left null; Begin then refuses every search.
    if (query_ && (!mesh.mesh() || dtStatusFailed(query_->init(mesh.mesh(), NavTileMesh::kMaxQueryNodes)))) {
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
    }
    polys_.resize(NavTileMesh::kMaxRoutePolys);
}

NavRouteSearch::~NavRouteSearch() { dtFreeNavMeshQuery(query_); }

bool NavRouteSearch::Begin(const Vector3& from, const Vector3& to, const Vector3& halfExtents) {
    Cancel();
    if (!query_) return false;
    const dtPolyRef startRef = mesh_.FindNearest(from, halfExtents, &start_);
    endRef_ = mesh_.FindNearest(to, halfExtents, &end_);
    if (!startRef || !endRef_) return false;
    // Detour holds on to the filter pointer between slices, so mesh_ must outlive the search.
    status_ = query_->initSlicedFindPath(startRef, endRef_, &start_.x, &end_.x, &mesh_.filter());
    if (dtStatusFailed(status_)) return false;
    begun_ = true;
    // When both ends snap to the same polygon, Detour succeeds at once, so Finish can follow
    // without a Step.
    running_ = dtStatusInProgress(status_);
    return true;
}

int NavRouteSearch::Step(int iterations) {
    if (!running_) return 0;
    int done = 0;
    status_ = query_->updateSlicedFindPath(std::max(iterations, 1), &done);
    running_ = dtStatusInProgress(status_);
    return std::max(done, 1);
}

bool NavRouteSearch::Finish(NavRoute& route, int& cost) {
    cost = 0;
    route.corners.clear();
    if (!finished()) return false;
    begun_ = false;
    if (dtStatusFailed(status_)) return false;
    int count = 0;
    const dtStatus status = query_->finalizeSlicedFindPath(polys_.data(), &count, static_cast<int>(polys_.size()));
    if (dtStatusFailed(status)) return false;
    cost = count;
    // The search's own running out of nodes is reported while it runs; the final status adds a
    // path longer than the buffer.
    return mesh_.RouteAlong(polys_.data(), count, status | status_, endRef_, start_, end_, route);
}

void NavRouteSearch::Cancel() {
    begun_ = false;
    running_ = false;
}

}  // namespace rp
