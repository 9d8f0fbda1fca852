#pragma once

#include <vector>

#include <DetourNavMeshQuery.h>

#include "platform/math/Vector3.h"
#include "platform/nav/NavTileMesh.h"

namespace rp {

/// One route search run a slice at a time, so a long search across the city spreads over frames
/// instead of stalling one. It has a query object of its own: the mesh's shared one answers
/// immediate queries in between, and any full search there would wipe this one's open nodes.
class NavRouteSearch {
public:
    explicit NavRouteSearch(const NavTileMesh& mesh);
    ~NavRouteSearch();
    NavRouteSearch(const NavRouteSearch&) = delete;
    NavRouteSearch& operator=(const NavRouteSearch&) = delete;

    /// Starts a search from `from` to `to`, each snapped to the mesh within `halfExtents`; false,
    /// with nothing running, when either end lies off the mesh.
    bool Begin(const Vector3& from, const Vector3& to, const Vector3& halfExtents);
    /// Opens at most `iterations` search nodes; returns how many it opened (at least 1 while
    /// running, so a caller's budget always drains).
    int Step(int iterations);
    /// Whether a begun search still needs steps.
    bool running() const { return running_; }
    /// Whether a begun search has finished its steps and waits for Finish.
    bool finished() const { return begun_ && !running_; }
    /// The route of a finished search; false when it found none. The search is over afterwards.
    /// Returns in `cost` the polygons it walked, for the caller's budget.
    bool Finish(NavRoute& route, int& cost);
    void Cancel();

private:
    const NavTileMesh& mesh_;
    dtNavMeshQuery* query_ = nullptr;
    std::vector<dtPolyRef> polys_;
    dtPolyRef endRef_ = 0;
    Vector3 start_;
    Vector3 end_;
    dtStatus status_ = 0;
    bool begun_ = false;
    bool running_ = false;
};

}  // namespace rp
