/*
 * Reduces a finished city layout to one 64-bit number and finds which district holds a point.
 * Hash() walks the layout in a fixed order and feeds every value it visits into a single Digest,
 * whose running state carries from one call to the next, so both the values and their order shape
 * the result. The lambdas it hands to List() write to that same Digest, which is how nested
 * records join the stream. DistrictAt() is independent of hashing and only reads the district
 * list.
 */
#include "content/city/CityLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace rp {

namespace {

// FNV-1a over the values themselves (not their memory), so padding never leaks into the digest.
class Digest {
public:
    // Takes the low `count` bytes of `v`, lowest first, by shifting, so the result doesn't depend
    // on the machine's byte order. For v = 0x0102 and count = 4 it mixes 02, 01, 00, 00. `count`
    // must not exceed 8, since a shift by 64 is undefined; the multiplication wraps modulo 2^64 by
    // design.
    void Bytes(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    void Add(std::uint64_t v) { Bytes(v, 8); }
    void Add(int v) { Bytes(static_cast<std::uint32_t>(v), 4); }
    // A string literal would pick this overload, because pointer to bool outranks the conversion
    // to std::string, so pass text as std::string.
    void Add(bool v) { Bytes(v ? 1 : 0, 1); }
    // -0.0f equals 0.0f but has different bits, so both are hashed as 0.0f. Any other difference,
    // even in the last bit, changes the digest.
    void Add(float v) { Bytes(std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v), 4); }
    // The length goes first so neighbouring strings can't run together: "ab" then "c" differs from
    // "a" then "bc".
    void Add(const std::string& s) {
        Add(static_cast<int>(s.size()));
        for (char c : s) Bytes(static_cast<unsigned char>(c), 1);
    }
    void Add(const Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const CityRect& r) {
        Add(r.minX);
        Add(r.minZ);
        Add(r.maxX);
        Add(r.maxZ);
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const CitySpot& s) {
        Add(s.name);
        Add(s.position);
        Add(s.yaw);
    }
    void Add(const std::vector<int>& list) {
        Add(static_cast<int>(list.size()));
        for (int i : list) Add(i);
    }
    // The count is mixed even for an empty list, which marks where each list ends: {1} then {}
    // feeds 1, 1, 0, while {} then {1} feeds 0, 1, 1.
    template <typename T, typename F>
    void List(const std::vector<T>& items, F each) {
        Add(static_cast<int>(items.size()));
        for (const T& item : items) each(item);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

// Fields are listed by hand, so a new one affects the hash only once it is added here, and moving
// a line changes every hash. Of the settings only the seed is mixed directly; the others count
// through the layout they produce.
std::uint64_t CityLayout::Hash() const {
    Digest d;
    d.Add(settings.seed);
    d.Add(bounds);
    d.Add(blocksPerSide);
    d.List(surfaces, [&](const CitySurface& s) {
        // Enums are hashed by numeric value, so renumbering the enumerators changes the hash.
        d.Add(static_cast<int>(s.kind));
        d.Add(s.area);
        d.Add(s.top);
    });
    d.List(junctions, [&](const Junction& j) {
        d.Add(j.name);
        d.Add(j.center);
        d.Add(j.size);
        d.Add(j.gridX);
        d.Add(j.gridZ);
        d.Add(j.endNodes);
    });
    d.List(segments, [&](const RoadSegment& s) {
        d.Add(s.from);
        d.Add(s.to);
        d.Add(s.alongX);
        d.Add(s.junctionFrom);
        d.Add(s.junctionTo);
        d.Add(s.width);
        d.Add(s.area);
    });
    d.List(lanes, [&](const Lane& l) {
        d.Add(l.segment);
        d.Add(l.direction);
        d.Add(l.index);
        d.Add(l.start);
        d.Add(l.end);
        d.Add(l.width);
    });
    d.List(crossings, [&](const Crossing& c) {
        d.Add(c.center);
        d.Add(c.segment);
        d.Add(c.junction);
        d.Add(c.area);
    });
    d.List(blocks, [&](const Block& b) {
        d.Add(static_cast<int>(b.kind));
        d.Add(b.gridX);
        d.Add(b.gridZ);
        d.Add(b.area);
        d.Add(b.lot);
    });
    d.List(buildings, [&](const Building& b) {
        d.Add(b.block);
        d.Add(b.footprint);
        d.Add(b.height);
        d.Add(b.colour);
        d.Add(b.podiumHeight);
        d.Add(b.towerInset);
    });
    d.Add(parkBlock);
    d.Add(plazaBlock);
    d.List(trees, [&](const Tree& t) {
        d.Add(t.position);
        d.Add(t.height);
    });
    d.List(lights, [&](const StreetLight& l) {
        d.Add(l.position);
        d.Add(l.yaw);
        d.Add(l.height);
    });
    d.List(waypointGroups, [&](const WaypointGroup& g) {
        d.Add(g.name);
        d.Add(g.block);
        // Each group carries its own point count, so moving a point from the end of one group to
        // the start of the next is noticed.
        d.List(g.points, [&](const Vector3& p) { d.Add(p); });
    });
    d.List(trafficPaths, [&](const TrafficPath& p) {
        d.Add(p.name);
        d.Add(p.segment);
        d.Add(p.nodes);
        d.Add(p.junctionFrom);
        d.Add(p.junctionTo);
        d.Add(p.widthDistance);
    });
    d.List(trafficNodes, [&](const TrafficNode& n) {
        d.Add(n.name);
        d.Add(n.position);
        d.Add(n.path);
        d.Add(n.previous);
        d.Add(n.next);
        d.Add(n.junction);
    });
    d.List(trafficLinks, [&](const TrafficLink& l) {
        d.Add(l.from);
        d.Add(l.to);
    });
    d.List(trafficLights, [&](const TrafficSignal& l) {
        d.Add(l.junction);
        d.Add(l.node);
        d.Add(l.phase);
        d.Add(l.position);
        d.Add(l.yaw);
    });
    d.List(parkingSpots, [&](const ParkingSpot& p) {
        d.Add(static_cast<int>(p.kind));
        d.Add(p.position);
        d.Add(p.yaw);
        d.Add(p.segment);
        d.Add(p.length);
    });
    d.List(ramps, [&](const Ramp& r) {
        d.Add(r.position);
        d.Add(r.yaw);
        d.Add(r.length);
        d.Add(r.width);
        d.Add(r.height);
        d.Add(r.triggerCenter);
        d.Add(r.triggerSize);
    });
    d.List(runPoints, [&](const CitySpot& s) { d.Add(s); });
    d.Add(playerSpawn);
    d.List(missionSpots, [&](const MissionSpot& m) {
        d.Add(m.spot);
        d.Add(m.radius);
        d.Add(m.vehicleSpot);
    });
    d.List(pickups, [&](const PickupSpot& p) {
        d.Add(static_cast<int>(p.kind));
        d.Add(p.spot);
    });
    d.List(walls, [&](const BoundaryWall& w) {
        d.Add(w.area);
        d.Add(w.top);
    });
    d.List(districts, [&](const District& x) {
        d.Add(x.name);
        d.Add(x.gridX);
        d.Add(x.gridZ);
        d.Add(x.bounds);
        d.Add(x.triggerCenter);
        d.Add(x.triggerSize);
        // Looping over pointers avoids copying the lists. Their order here is part of the hash, as
        // is each list's own order.
        for (const auto* list :
             {&x.blocks, &x.buildings, &x.junctions, &x.segments, &x.crossings, &x.trees, &x.lights, &x.waypointGroups,
              &x.trafficPaths, &x.trafficLights, &x.parkingSpots, &x.ramps, &x.runPoints, &x.missionSpots}) {
            d.Add(*list);
        }
        d.Add(x.holdsPlayerSpawn);
    });
    return d.value();
}

// Returns an index into `districts`, or -1 when no bounds contain `p` or there are no districts,
// so check it before indexing.
int CityLayout::DistrictAt(const Vector3& p) const {
    // Districts are few (64 at most), so a scan beats any index.
    for (int i = 0; i < static_cast<int>(districts.size()); ++i) {
        // The first match wins: if two bounds both contain `p`, the lower index is returned.
        if (districts[i].bounds.Contains(p)) return i;
    }
    return -1;
}

}  // namespace rp
