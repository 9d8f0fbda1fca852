#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Vector2.h"

namespace rp {

/// A street between two crossings of the network, as the route sees it: a straight centre line.
struct StreetEdge {
    int from = -1;
    int to = -1;
};

/// The city's streets as a graph on the ground plane (x east, y north in metres), for routes
/// that follow the roads. Streets run both ways and cost their length.
class StreetNetwork {
public:
    StreetNetwork() = default;
    /// Edges naming a crossing that does not exist, or one crossing twice, are left out: a route
    /// through them would lead nowhere.
    StreetNetwork(std::vector<Vector2> crossings, const std::vector<StreetEdge>& streets);

    const std::vector<Vector2>& crossings() const { return crossings_; }
    const std::vector<StreetEdge>& streets() const { return streets_; }
    bool empty() const { return streets_.empty(); }

    /// The shortest way from `from` to `to` along the streets: `from`, the nearest street point
    /// to it, the crossings passed, the nearest street point to `to`, then `to`. Empty when the
    /// network has no street or no street joins the two ends.
    std::vector<Vector2> ShortestRoute(Vector2 from, Vector2 to) const;
    /// Same as ShortestRoute, into `route` (cleared first), so a route redrawn every frame keeps
    /// its storage.
    void ShortestRoute(Vector2 from, Vector2 to, std::vector<Vector2>& route) const;

private:
    /// Where a point meets the network: on street `street`, at fraction `t` from its `from` end.
    struct Attachment {
        int street = -1;
        float t = 0.0f;
        Vector2 point;
    };
    Attachment Attach(Vector2 p) const;
    float Length(int street) const { return lengths_[static_cast<std::size_t>(street)]; }

    std::vector<Vector2> crossings_;
    std::vector<StreetEdge> streets_;
    std::vector<float> lengths_;
    /// Streets meeting at each crossing.
    std::vector<std::vector<int>> incident_;
    // Search state kept between calls; routes are asked for on the main thread only.
    mutable std::vector<float> distance_;
    mutable std::vector<int> previous_;
    mutable std::vector<bool> settled_;
};

}  // namespace rp
