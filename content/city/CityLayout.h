#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/city/CityRect.h"
#include "content/city/CitySettings.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace rp {

// The city as plain data: what the district builders turn into scene objects and what tests and
// tools can inspect without a scene. Positions are world metres with the road surface at y = 0;
// yaw is degrees about +Y, 0 facing +Z (north) and 90 facing +X (east). Indices refer into the
// lists of the same layout; -1 means none.

/// What a piece of ground is paved with; it decides its look and its height.
enum class SurfaceKind { Road, Sidewalk, Lot, Grass, Plaza };

/// A flat piece of ground. Roads lie at y = 0; everything else is raised to `top` by a kerb.
struct CitySurface {
    SurfaceKind kind = SurfaceKind::Road;
    CityRect area;
    float top = 0.0f;
};

/// Where two streets cross; the traffic package's junction controller sits here.
struct Junction {
    std::string name;
    Vector3 center;
    /// Side of the square junction box.
    float size = 0.0f;
    int gridX = 0;
    int gridZ = 0;
    /// Traffic nodes at the ends of the streets that meet here.
    std::vector<int> endNodes;
};

/// A street between two neighbouring junctions, along x or along z, running from `from` to `to`.
struct RoadSegment {
    Vector3 from;
    Vector3 to;
    bool alongX = true;
    int junctionFrom = -1;
    int junctionTo = -1;
    /// Kerb to kerb.
    float width = 0.0f;
    /// The paved stretch between the two junction boxes.
    CityRect area;
};

/// One traffic lane: `direction` +1 runs from the segment's `from` end to its `to` end.
struct Lane {
    int segment = -1;
    int direction = 1;
    /// 0 next to the centre line, rising towards the kerb.
    int index = 0;
    Vector3 start;
    Vector3 end;
    float width = 0.0f;
};

/// A zebra crossing over a street just outside a junction.
struct Crossing {
    /// Centre on the road surface.
    Vector3 center;
    /// The street it crosses.
    int segment = -1;
    int junction = -1;
    /// Painted area.
    CityRect area;
};

enum class BlockKind { Buildings, Park, Plaza };

/// The land between four streets: a sidewalk ring around a lot.
struct Block {
    BlockKind kind = BlockKind::Buildings;
    int gridX = 0;
    int gridZ = 0;
    /// Kerb to kerb, sidewalks included.
    CityRect area;
    /// Inside the sidewalk ring.
    CityRect lot;
};

struct Building {
    int block = -1;
    CityRect footprint;
    /// From the lot surface to the roof.
    float height = 0.0f;
    Color colour;
    /// A tall building may stand as a tower on a podium: the podium covers the footprint up to
    /// `podiumHeight`, the tower rises from it over the footprint inset by `towerInset`. Zero
    /// podium height: one plain block.
    float podiumHeight = 0.0f;
    float towerInset = 0.0f;

    /// Where the tower stands (the whole footprint for a plain block).
    CityRect tower() const { return podiumHeight > 0.0f ? footprint.Inset(towerInset) : footprint; }
};

struct Tree {
    Vector3 position;
    float height = 0.0f;
};

/// Stands at the kerb edge of a sidewalk, its lamp arm over the road.
struct StreetLight {
    Vector3 position;
    float yaw = 0.0f;
    float height = 0.0f;
};

/// A closed pedestrian loop along one block's sidewalk; each point is a patrol and spawn point,
/// in walking order, the last leading back to the first.
struct WaypointGroup {
    std::string name;
    int block = -1;
    std::vector<Vector3> points;
};

/// A two-way street as the traffic package sees it: its nodes in child order, the first named
/// "1" (at `junctionFrom`), the last named "2" (at `junctionTo`).
struct TrafficPath {
    std::string name;
    int segment = -1;
    std::vector<int> nodes;
    int junctionFrom = -1;
    int junctionTo = -1;
    /// Sideways distance from the centre line to the kerbside lane the traffic drives in.
    float widthDistance = 0.0f;
};

struct TrafficNode {
    std::string name;
    Vector3 position;
    int path = -1;
    /// Neighbours along the path; -1 at a junction end, where the junction takes their place.
    int previous = -1;
    int next = -1;
    /// The junction a path end links to.
    int junction = -1;
};

/// A signal at the stop line of one street end arriving at a junction, standing on the sidewalk to
/// the right of the arriving traffic and facing it. Lights of one `phase` show green together:
/// phase 0 for streets along x, 1 for streets along z.
struct TrafficSignal {
    int junction = -1;
    /// The path-end node whose traffic it holds.
    int node = -1;
    int phase = 0;
    Vector3 position;
    float yaw = 0.0f;
};

/// A directed drivable connection between two traffic nodes, along a street or through a junction.
struct TrafficLink {
    int from = -1;
    int to = -1;
};

enum class ParkingKind { Car, Motorbike };

/// A bay in a street's kerbside parking strip, facing the way traffic on that side drives.
struct ParkingSpot {
    ParkingKind kind = ParkingKind::Car;
    Vector3 position;
    float yaw = 0.0f;
    int segment = -1;
    /// Bay length along the kerb.
    float length = 0.0f;
};

/// A stunt ramp: foot at `position`, rising along `yaw`; the stunt camera's trigger sits past the lip.
struct Ramp {
    Vector3 position;
    float yaw = 0.0f;
    float length = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Vector3 triggerCenter;
    Vector3 triggerSize;
};

/// A named pose: run points, the player's spawn, mission spots.
struct CitySpot {
    std::string name;
    Vector3 position;
    float yaw = 0.0f;
};

/// An open place a mission can use as a level area or end point; `vehicleSpot` is the nearest
/// car parking bay, for a mission vehicle.
struct MissionSpot {
    CitySpot spot;
    /// Room around the spot clear of buildings and roads.
    float radius = 0.0f;
    int vehicleSpot = -1;
};

enum class PickupKind { Gun, Cash };

/// Where free mode leaves something lying in the street: a gun or a cash note, on a sidewalk.
struct PickupSpot {
    PickupKind kind = PickupKind::Gun;
    CitySpot spot;
};

/// A wall that keeps everything inside the city; `top` is its height.
struct BoundaryWall {
    CityRect area;
    float top = 0.0f;
};

/// One streamed part of the city. The districts tile the city's bounds without overlap, cut along
/// kerb lines so that blocks and streets are never split; every placed item belongs to the one
/// district whose bounds hold its anchor point.
struct District {
    std::string name;
    int gridX = 0;
    int gridZ = 0;
    CityRect bounds;
    /// The volume the streaming trigger watches: the bounds grown by the stream margin.
    Vector3 triggerCenter;
    Vector3 triggerSize;
    std::vector<int> blocks;
    std::vector<int> buildings;
    std::vector<int> junctions;
    std::vector<int> segments;
    std::vector<int> crossings;
    std::vector<int> trees;
    std::vector<int> lights;
    std::vector<int> waypointGroups;
    std::vector<int> trafficPaths;
    std::vector<int> trafficLights;
    std::vector<int> parkingSpots;
    std::vector<int> ramps;
    std::vector<int> runPoints;
    std::vector<int> missionSpots;
    bool holdsPlayerSpawn = false;
};

struct CityLayout {
    CitySettings settings;
    /// The whole city, outer sidewalk included.
    CityRect bounds;
    int blocksPerSide = 0;
    std::vector<CitySurface> surfaces;
    std::vector<Junction> junctions;
    std::vector<RoadSegment> segments;
    std::vector<Lane> lanes;
    std::vector<Crossing> crossings;
    std::vector<Block> blocks;
    std::vector<Building> buildings;
    int parkBlock = -1;
    int plazaBlock = -1;
    std::vector<Tree> trees;
    std::vector<StreetLight> lights;
    std::vector<WaypointGroup> waypointGroups;
    std::vector<TrafficPath> trafficPaths;
    std::vector<TrafficNode> trafficNodes;
    std::vector<TrafficLink> trafficLinks;
    std::vector<TrafficSignal> trafficLights;
    std::vector<ParkingSpot> parkingSpots;
    std::vector<Ramp> ramps;
    std::vector<CitySpot> runPoints;
    CitySpot playerSpawn;
    std::vector<MissionSpot> missionSpots;
    /// The first is a gun a short walk from the player's spawn.
    std::vector<PickupSpot> pickups;
    std::vector<BoundaryWall> walls;
    std::vector<District> districts;

    /// A digest of everything laid out; equal cities hash equal.
    std::uint64_t Hash() const;
    /// The district whose bounds hold `p`, or -1 outside the city.
    int DistrictAt(const Vector3& p) const;
};

}  // namespace rp
