/*
 * Finds shortest routes over a graph of straight streets using Dijkstra's algorithm. The
 * constructor filters the edges and builds the lengths and per-crossing street lists that the
 * search reads. A query first attaches both ends to their nearest streets, then searches from the
 * start street's two crossings until both crossings of the end street are settled, and finally
 * walks the predecessors back to build the line. The search arrays are shared by all queries on
 * one network, so queries must not overlap.
 */
#include "packages/minimap/StreetNetwork.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/math/Mathf.h"

namespace rp {

namespace {

constexpr float kUnreached = std::numeric_limits<float>::infinity();

// Points closer than this are one point of the drawn line.
constexpr float kSamePoint = 0.01f;

void Append(std::vector<Vector2>& route, Vector2 p) {
    if (route.empty() || (route.back() - p).sqrMagnitude() > kSamePoint * kSamePoint) route.push_back(p);
}

}  // namespace

StreetNetwork::StreetNetwork(std::vector<Vector2> crossings, const std::vector<StreetEdge>& streets)
    : crossings_(std::move(crossings)), incident_(crossings_.size()) {
    const int count = static_cast<int>(crossings_.size());
    for (const StreetEdge& e : streets) {
        if (e.from < 0 || e.to < 0 || e.from >= count || e.to >= count || e.from == e.to) continue;
        // Numbered by position among the kept streets, so streets_, lengths_ and incident_ stay
        // aligned when an edge is dropped: if input 0 is skipped, input 1 becomes street 0.
        const int index = static_cast<int>(streets_.size());
        streets_.push_back(e);
        lengths_.push_back(Vector2::Distance(crossings_[static_cast<std::size_t>(e.from)],
                                             crossings_[static_cast<std::size_t>(e.to)]));
        incident_[static_cast<std::size_t>(e.from)].push_back(index);
        incident_[static_cast<std::size_t>(e.to)].push_back(index);
    }
    distance_.resize(crossings_.size());
    previous_.resize(crossings_.size());
    settled_.resize(crossings_.size());
}

StreetNetwork::Attachment StreetNetwork::Attach(Vector2 p) const {
    Attachment best;
    float bestSq = kUnreached;
    for (int i = 0; i < static_cast<int>(streets_.size()); ++i) {
        const StreetEdge& e = streets_[static_cast<std::size_t>(i)];
        Vector2 a = crossings_[static_cast<std::size_t>(e.from)];
        Vector2 ab = crossings_[static_cast<std::size_t>(e.to)] - a;
        // The projection is clamped to the street's ends. On a street from (0,0) to (10,0), the
        // point (4,3) gives t = 0.4, while (14,3) gives 1.4, clamped to 1.
        float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / ab.sqrMagnitude());
        Vector2 on = a + ab * t;
        float sq = (p - on).sqrMagnitude();
        if (sq < bestSq) {
            bestSq = sq;
            best = {i, t, on};
        }
    }
    // Without streets this still holds street -1, which ShortestRoute takes as no route.
    return best;
}

std::vector<Vector2> StreetNetwork::ShortestRoute(Vector2 from, Vector2 to) const {
    std::vector<Vector2> route;
    ShortestRoute(from, to, route);
    return route;
}

void StreetNetwork::ShortestRoute(Vector2 from, Vector2 to, std::vector<Vector2>& route) const {
    route.clear();
    const Attachment start = Attach(from);
    const Attachment end = Attach(to);
    if (start.street < 0 || end.street < 0) return;
    if (start.street == end.street) {
        // Along one straight street nothing beats staying on it.
        for (Vector2 p : {from, start.point, end.point, to}) Append(route, p);
        return;
    }

    std::fill(distance_.begin(), distance_.end(), kUnreached);
    std::fill(previous_.begin(), previous_.end(), -1);
    std::fill(settled_.begin(), settled_.end(), false);
    const StreetEdge& first = streets_[static_cast<std::size_t>(start.street)];
    // Both ends of the start street are seeded with the distance along it: at t = 0.25 on a 100 m
    // street, from gets 25 and to gets 75.
    distance_[static_cast<std::size_t>(first.from)] = start.t * Length(start.street);
    distance_[static_cast<std::size_t>(first.to)] =
        std::min(distance_[static_cast<std::size_t>(first.to)], (1.0f - start.t) * Length(start.street));

    // A plain scan for the nearest open crossing: a city has a few hundred of them, and the scan
    // needs no heap to keep between calls.
    const StreetEdge& last = streets_[static_cast<std::size_t>(end.street)];
    const std::size_t n = crossings_.size();
    // Both ends must be settled because the farther crossing can still give the shorter total.
    while (!settled_[static_cast<std::size_t>(last.from)] || !settled_[static_cast<std::size_t>(last.to)]) {
        std::size_t u = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (!settled_[i] && distance_[i] < kUnreached && (u == n || distance_[i] < distance_[u])) u = i;
        }
        // The remaining crossings cannot be reached; going on would index past the arrays.
        if (u == n) break;
        settled_[u] = true;
        for (int s : incident_[u]) {
            const StreetEdge& e = streets_[static_cast<std::size_t>(s)];
            const auto v = static_cast<std::size_t>(static_cast<std::size_t>(e.from) == u ? e.to : e.from);
            const float d = distance_[u] + Length(s);
            // Lengths are never negative, so a settled crossing cannot be improved here and needs
            // no check of its own.
            if (d < distance_[v]) {
                distance_[v] = d;
                previous_[v] = static_cast<int>(u);
            }
        }
    }

    // With 100 m to from, 130 m to to, and t = 0.75 on an 80 m street, the totals are 160 and 150,
    // so the route enters by to. An unreached crossing stays infinite.
    const float viaFrom = distance_[static_cast<std::size_t>(last.from)] + end.t * Length(end.street);
    const float viaTo = distance_[static_cast<std::size_t>(last.to)] + (1.0f - end.t) * Length(end.street);
    if (viaFrom == kUnreached && viaTo == kUnreached) return;
    int crossing = viaFrom <= viaTo ? last.from : last.to;

    Append(route, from);
    Append(route, start.point);
    const std::size_t firstCrossing = route.size();
    // Seeded crossings keep previous -1, which ends the walk. It collects crossings from the
    // destination back, hence the reversal of just this part.
    for (int c = crossing; c >= 0; c = previous_[static_cast<std::size_t>(c)])
        route.push_back(crossings_[static_cast<std::size_t>(c)]);
    std::reverse(route.begin() + static_cast<std::ptrdiff_t>(firstCrossing), route.end());
    // The walk back may repeat the street point where the start sat on a crossing.
    if (route.size() > firstCrossing && firstCrossing > 0 &&
        (route[firstCrossing] - route[firstCrossing - 1]).sqrMagnitude() <= kSamePoint * kSamePoint)
        route.erase(route.begin() + static_cast<std::ptrdiff_t>(firstCrossing));
    Append(route, end.point);
    Append(route, to);
}

}  // namespace rp
