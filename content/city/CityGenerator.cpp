/*
 * Lays out a square grid city from its settings and seed. Generate checks the settings and hands
 * them to a Layouter, whose stages run in a fixed order and append to one CityLayout: streets and
 * blocks first, then what stands on them, then the spots that missions and pickups use, and the
 * districts last. Items refer to one another by index into the layout's vectors, so a stage may
 * use only what earlier ones have added, and the vectors must not be reordered afterwards. The
 * city is centred on the origin, with +X east and +Z north.
 */
#include "content/city/CityGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "content/city/CityRandom.h"
#include "platform/math/Mathf.h"

namespace rp {

namespace {

// Painted width of a zebra crossing along the street, and the gap it leaves to the junction box.
constexpr float kCrossingWidth = 3.0f;
constexpr float kCrossingGap = 0.5f;
// Traffic path ends stop this far past the junction box: well inside the reach in which a node
// finds its junction controller (8 m), and far from the next junction.
constexpr float kNodeJunctionOffset = 3.0f;
constexpr float kNodeHeight = 0.5f;
constexpr float kBuildingSetback = 1.0f;
constexpr float kBuildingGap = 1.0f;
constexpr float kLightHeight = 6.5f;
constexpr float kLightKerbOffset = 0.5f;
constexpr float kWallThickness = 0.5f;
constexpr float kWallHeight = 3.0f;
constexpr float kTriggerHeight = 60.0f;
constexpr float kCarBay = 6.0f;
// These two also guard the podium's random ranges in LayBuildings, which would turn upside down
// for much lower or narrower buildings.
constexpr float kPodiumMinHeight = 28.0f;
constexpr float kPodiumMinSide = 18.0f;
constexpr float kBikeBay = 2.5f;
// Free mode's street pickups: a gun within a short walk of the spawn, then more guns and notes
// spread over the city, none closer than this to a sidewalk corner (poles and crossings).
constexpr float kNearGunMin = 6.0f;
constexpr float kNearGunMax = 16.0f;
constexpr int kStreetGuns = 5;
constexpr int kStreetNotes = 10;
constexpr float kPickupCornerClear = 3.0f;

// Degrees clockwise from +Z, brought into 0 to 360. The arguments are x before z for that reason:
// +Z gives 0, +X gives 90, and -X gives -90, which wraps to 270.
float YawOf(const Vector3& dir) { return Mathf::Repeat(std::atan2(dir.x, dir.z) * Mathf::Rad2Deg, 360.0f); }

// The right-hand side of a direction on the ground, in our left-handed frame.
Vector3 RightOf(const Vector3& dir) { return {dir.z, 0.0f, -dir.x}; }

// Distance on the ground, with height ignored. An axis on which the point lies within the
// rectangle adds 0, so a point inside gives 0. For a rectangle from 0 to 10 both ways and a point
// at x 13, z 14, the parts are 3 and 4 and the distance is 5.
float DistanceToRect(const Vector3& p, const CityRect& r) {
    const float dx = std::max({r.minX - p.x, 0.0f, p.x - r.maxX});
    const float dz = std::max({r.minZ - p.z, 0.0f, p.z - r.maxZ});
    return std::sqrt(dx * dx + dz * dz);
}

// Buildings draw an entry by index, so adding or moving colours can repaint the city of a given
// seed.
constexpr std::array<Color, 8> kFacadePalette = {{
    {0.78f, 0.74f, 0.66f},  // sandstone
    {0.62f, 0.36f, 0.30f},  // brick
    {0.55f, 0.60f, 0.66f},  // blue glass
    {0.85f, 0.84f, 0.80f},  // white render
    {0.45f, 0.47f, 0.50f},  // concrete
    {0.70f, 0.58f, 0.42f},  // ochre
    {0.36f, 0.44f, 0.40f},  // green glass
    {0.66f, 0.52f, 0.56f},  // rose stucco
}};

// Builds one city. The constructor fixes the measures that all stages share, the stages fill out_,
// and Run gives it away, so an instance is good for a single Run.
class Layouter {
public:
    // With 80 m blocks, 14 m roads, 4 m sidewalks and 4 blocks a side, pitch_ is 94, span_ is 376
    // and edge_ is 188 + 7 + 4 = 199. The outermost road centre lines lie at plus and minus 188,
    // and edge_ takes in the outer half of the ring road and the sidewalk beyond it.
    explicit Layouter(const CitySettings& s) : s_(s) {
        out_.settings = s;
        roadHalf_ = s.roadWidth() * 0.5f;
        pitch_ = s.blockSize + s.roadWidth();
        n_ = s.blocksPerSide();
        span_ = n_ * pitch_;
        edge_ = span_ * 0.5f + roadHalf_ + s.sidewalkWidth;
        out_.blocksPerSide = n_;
        out_.bounds = {-edge_, -edge_, edge_, edge_};
    }

    // The order matters. Blocks get their kinds before anything is built on them, mission spots
    // measure against buildings and parking, the first pickup is laid near the spawn, and
    // districts sort what all the others made.
    CityLayout Run() {
        LayStreets();
        LayBlocks();
        LayBuildings();
        LayPark();
        LayRamps();
        LayLights();
        LayWaypoints();
        LayTraffic();
        LayParking();
        LayRunPoints();
        LayPlayerSpawn();
        LayMissionSpots();
        LayPickups();
        LayWalls();
        LayDistricts();
        return std::move(out_);
    }

private:
    // Centre line of street `i`, the same on both axes, from 0 to n_. With the numbers above,
    // Line(0) is -188, Line(2) is 0 and Line(4) is 188.
    float Line(int i) const { return -span_ * 0.5f + static_cast<float>(i) * pitch_; }
    // There is one more junction than blocks on a side, hence n_ + 1 to a row. LayStreets must add
    // them row by row in z for this index to hold.
    int JunctionIndex(int gx, int gz) const { return gz * (n_ + 1) + gx; }
    float Kerb() const { return s_.kerbHeight; }
    // Each stage that draws has a stream of its own, named after it: a stage that comes to draw
    // more or less, or a new stage, leaves every other part of the city where it was.
    CityRandom Stream(std::string_view stage) const { return CityRandom::ForStage(s_.seed, stage); }

    // Puts down all junctions before any street, because AddSegment reads its two ends from
    // out_.junctions. Four blocks a side make 25 junctions and 40 streets.
    void LayStreets() {
        for (int gz = 0; gz <= n_; ++gz) {
            for (int gx = 0; gx <= n_; ++gx) {
                Junction j;
                j.name = fmt::format("Junction {}-{}", gx, gz);
                j.center = {Line(gx), 0.0f, Line(gz)};
                j.size = s_.roadWidth();
                j.gridX = gx;
                j.gridZ = gz;
                out_.surfaces.push_back({SurfaceKind::Road, Square(j.center, roadHalf_), 0.0f});
                out_.junctions.push_back(std::move(j));
            }
        }
        // All streets along X come first, then those along Z. Street names and other indices
        // follow from this order.
        for (int alongX = 1; alongX >= 0; --alongX) {
            for (int a = 0; a <= n_; ++a) {
                for (int b = 0; b < n_; ++b) {
                    const int gx = alongX ? b : a;
                    const int gz = alongX ? a : b;
                    AddSegment(alongX != 0, JunctionIndex(gx, gz),
                               alongX ? JunctionIndex(gx + 1, gz) : JunctionIndex(gx, gz + 1));
                }
            }
        }
    }

    static CityRect Square(const Vector3& c, float half) { return {c.x - half, c.z - half, c.x + half, c.z + half}; }

    static CityRect AroundPoint(const Vector3& c, float halfX, float halfZ) {
        return {c.x - halfX, c.z - halfZ, c.x + halfX, c.z + halfZ};
    }

    // Adds the street between two junctions, with its lanes and crossings. `from` must be the
    // junction with the lower coordinate, or the area's minimum and maximum would change places.
    void AddSegment(bool alongX, int from, int to) {
        const Vector3 a = out_.junctions[from].center;
        const Vector3 b = out_.junctions[to].center;
        const Vector3 dir = (b - a).normalized();
        RoadSegment seg;
        seg.alongX = alongX;
        seg.junctionFrom = from;
        seg.junctionTo = to;
        seg.width = s_.roadWidth();
        // Both ends stop at the edge of the junction box, so the street's surface and the box meet
        // without overlapping.
        seg.from = a + dir * roadHalf_;
        seg.to = b - dir * roadHalf_;
        seg.area = alongX ? CityRect{seg.from.x, a.z - roadHalf_, seg.to.x, a.z + roadHalf_}
                          : CityRect{a.x - roadHalf_, seg.from.z, a.x + roadHalf_, seg.to.z};
        // The index this street is about to get: lanes and crossings store it before the street
        // itself is pushed at the end. Nothing in between may add another one.
        const int index = static_cast<int>(out_.segments.size());
        out_.surfaces.push_back({SurfaceKind::Road, seg.area, 0.0f});

        for (int direction : {1, -1}) {
            const Vector3 travel = dir * static_cast<float>(direction);
            const Vector3 start = direction > 0 ? seg.from : seg.to;
            const Vector3 end = direction > 0 ? seg.to : seg.from;
            for (int lane = 0; lane < s_.lanesPerDirection; ++lane) {
                // Lanes lie to the right of their own direction, so traffic keeps right, and lane
                // 0 is next to the middle. With 3.5 m lanes the centres are 1.75 m and 5.25 m from
                // the centre line.
                const Vector3 offset = RightOf(travel) * ((lane + 0.5f) * s_.laneWidth);
                out_.lanes.push_back({index, direction, lane, start + offset, end + offset, s_.laneWidth});
            }
        }
        for (int end = 0; end < 2; ++end) {
            const Vector3 inward = end == 0 ? dir : -dir;
            // The centre is 0.5 + 1.5 = 2 m into the street, so the paint runs from 0.5 m to 3.5 m
            // past the junction box.
            const Vector3 c = (end == 0 ? seg.from : seg.to) + inward * (kCrossingGap + kCrossingWidth * 0.5f);
            const float half = kCrossingWidth * 0.5f;
            out_.crossings.push_back({c, index, end == 0 ? from : to,
                                      alongX ? AroundPoint(c, half, roadHalf_) : AroundPoint(c, roadHalf_, half)});
        }
        out_.segments.push_back(seg);
    }

    // Lays the blocks between the streets, picks the park and the plaza, and then adds the
    // surfaces. The surfaces wait for a second pass because a lot's kind depends on that pick.
    void LayBlocks() {
        const float sw = s_.sidewalkWidth;
        for (int bz = 0; bz < n_; ++bz) {
            for (int bx = 0; bx < n_; ++bx) {
                Block b;
                b.gridX = bx;
                b.gridZ = bz;
                b.area = {Line(bx) + roadHalf_, Line(bz) + roadHalf_, Line(bx + 1) - roadHalf_,
                          Line(bz + 1) - roadHalf_};
                // The area runs from kerb to kerb; the lot is what remains inside the sidewalk.
                b.lot = b.area.Inset(sw);
                out_.blocks.push_back(b);
            }
        }
        // The park takes an inner block so it is ringed by the city; the plaza anywhere else.
        CityRandom rng = Stream("blocks");
        std::vector<int> inner;
        for (int i = 0; i < static_cast<int>(out_.blocks.size()); ++i) {
            const Block& b = out_.blocks[i];
            // Leaves out the outer rows and columns. At least three blocks a side are needed for
            // the list to hold anything to draw from.
            if (b.gridX > 0 && b.gridZ > 0 && b.gridX < n_ - 1 && b.gridZ < n_ - 1) inner.push_back(i);
        }
        out_.parkBlock = inner[rng.RangeInclusive(0, static_cast<int>(inner.size()) - 1)];
        // Draws again until the plaza is a different block from the park. Small cities may take
        // more draws, which only affects this stage's own stream.
        do {
            out_.plazaBlock = rng.RangeInclusive(0, static_cast<int>(out_.blocks.size()) - 1);
        } while (out_.plazaBlock == out_.parkBlock);
        out_.blocks[out_.parkBlock].kind = BlockKind::Park;
        out_.blocks[out_.plazaBlock].kind = BlockKind::Plaza;

        for (const Block& b : out_.blocks) {
            AddRing(b.area, sw);
            const SurfaceKind lotKind = b.kind == BlockKind::Park    ? SurfaceKind::Grass
                                        : b.kind == BlockKind::Plaza ? SurfaceKind::Plaza
                                                                     : SurfaceKind::Lot;
            out_.surfaces.push_back({lotKind, b.lot, Kerb()});
        }
        // The outer sidewalk beyond the ring road.
        AddRing(out_.bounds, sw);
    }

    // Four strips, south and north full width, west and east between them, so none overlap.
    void AddRing(const CityRect& r, float w) {
        // The rectangle's outer edge is the outer edge of the strips, which reach `w` inwards.
        out_.surfaces.push_back({SurfaceKind::Sidewalk, {r.minX, r.minZ, r.maxX, r.minZ + w}, Kerb()});
        out_.surfaces.push_back({SurfaceKind::Sidewalk, {r.minX, r.maxZ - w, r.maxX, r.maxZ}, Kerb()});
        out_.surfaces.push_back({SurfaceKind::Sidewalk, {r.minX, r.minZ + w, r.minX + w, r.maxZ - w}, Kerb()});
        out_.surfaces.push_back({SurfaceKind::Sidewalk, {r.maxX - w, r.minZ + w, r.maxX, r.maxZ - w}, Kerb()});
    }

    // Splits [lo, hi] into `count` cells of jittered width.
    static std::vector<float> Cuts(CityRandom& rng, float lo, float hi, int count) {
        std::vector<float> cuts{lo};
        const float cell = (hi - lo) / static_cast<float>(count);
        // The shift is at most a fifth of a cell either way, so neighbouring cuts stay in order
        // and at least 0.6 of a cell apart. For 0 to 90 in three cells, the first cut falls
        // between 24 and 36 and the second between 54 and 66.
        for (int i = 1; i < count; ++i) cuts.push_back(lo + cell * (static_cast<float>(i) + rng.Range(-0.2f, 0.2f)));
        cuts.push_back(hi);
        return cuts;
    }

    // Cuts the lot of an ordinary block into a grid of uneven cells and puts one building in each.
    // The draws share one stream, so an extra draw for one building changes all that come after
    // it.
    void LayBuildings() {
        CityRandom rng = Stream("buildings");
        for (int bi = 0; bi < static_cast<int>(out_.blocks.size()); ++bi) {
            const Block& b = out_.blocks[bi];
            if (b.kind != BlockKind::Buildings) continue;
            const CityRect lot = b.lot.Inset(kBuildingSetback);
            // Picks a count that makes cells roughly 22 to 45 m long: a 100 m side gets 2, 3 or 4.
            // A side shorter than 22 m still gets one cell.
            const auto cellsFor = [&](float length) {
                return rng.RangeInclusive(std::max(1, static_cast<int>(length / 45.0f)),
                                          std::max(1, static_cast<int>(length / 22.0f)));
            };
            const std::vector<float> xs = Cuts(rng, lot.minX, lot.maxX, cellsFor(lot.width()));
            const std::vector<float> zs = Cuts(rng, lot.minZ, lot.maxZ, cellsFor(lot.depth()));
            // Downtown rises towards the middle of the city.
            const float centrality =
                1.0f - std::max(std::fabs(b.area.center().x), std::fabs(b.area.center().z)) / edge_;
            for (std::size_t iz = 0; iz + 1 < zs.size(); ++iz) {
                for (std::size_t ix = 0; ix + 1 < xs.size(); ++ix) {
                    const CityRect cell{xs[ix], zs[iz], xs[ix + 1], zs[iz + 1]};
                    // Each side of the footprint draws in by 1 to 2.5 m, so two neighbours are
                    // between 2 and 5 m apart.
                    const float extra = rng.Range(0.0f, 1.5f);
                    Building building;
                    building.block = bi;
                    building.footprint = cell.Inset(kBuildingGap + extra);
                    const float t = rng.Range(0.0f, 1.0f);
                    // Squaring t favours low buildings: a t of 0.5 counts as 0.25 and adds 0.175,
                    // while standing at the very centre adds 0.3. The weights sum to 1, so the
                    // height stays within the range of the settings.
                    building.height =
                        Mathf::Lerp(s_.buildingMinHeight, s_.buildingMaxHeight, t * t * 0.7f + centrality * 0.3f);
                    const Color base = kFacadePalette[rng.RangeInclusive(0, kFacadePalette.size() - 1)];
                    const float shade = rng.Range(0.88f, 1.08f);
                    building.colour = {Mathf::Clamp01(base.r * shade), Mathf::Clamp01(base.g * shade),
                                       Mathf::Clamp01(base.b * shade), 1.0f};
                    // Half the tall, broad buildings step back above a podium, breaking up the skyline.
                    const float narrow = std::min(building.footprint.width(), building.footprint.depth());
                    // Chance comes last, so it is drawn only for buildings that qualify. Moving
                    // either threshold therefore shifts the later draws too.
                    if (building.height > kPodiumMinHeight && narrow > kPodiumMinSide && rng.Chance(0.5f)) {
                        // Above 28 m the upper bound is over 11.2, and a side above 18 m gives an
                        // inset bound over 4.5, so both ranges run upwards. The inset is at most a
                        // quarter of the narrow side, which leaves the tower at least half of it.
                        building.podiumHeight = rng.Range(6.0f, std::min(12.0f, building.height * 0.4f));
                        building.towerInset = rng.Range(2.5f, narrow * 0.25f);
                    }
                    out_.buildings.push_back(building);
                }
            }
        }
    }

    // Aims at one tree for 120 square metres, 3 m or more inside the lot. With eight attempts for
    // each wanted tree, a crowded park may end up with fewer.
    void LayPark() {
        CityRandom rng = Stream("park");
        const CityRect area = out_.blocks[out_.parkBlock].lot.Inset(3.0f);
        const int wanted = static_cast<int>(area.area() / 120.0f);
        // Rejection sampling keeps trunks at least 5 m apart; the attempt cap bounds the work.
        for (int attempt = 0; attempt < wanted * 8 && static_cast<int>(out_.trees.size()) < wanted; ++attempt) {
            const Vector3 p{rng.Range(area.minX, area.maxX), Kerb(), rng.Range(area.minZ, area.maxZ)};
            // Compares squares to avoid the root: 25 is the 5 m spacing squared. The test runs
            // over all trees so far, as the lot is small enough for that.
            const bool crowded = std::any_of(out_.trees.begin(), out_.trees.end(),
                                             [&](const Tree& t) { return (t.position - p).sqrMagnitude() < 25.0f; });
            if (!crowded) out_.trees.push_back({p, rng.Range(5.0f, 9.0f)});
        }
    }

    // Puts two ramps on the plaza, facing each other from the west and east sides but on separate
    // lines, so their runs do not meet head on.
    void LayRamps() {
        const CityRect lot = out_.blocks[out_.plazaBlock].lot;
        const float length = 8.0f;
        const float width = 4.0f;
        const float height = 1.8f;
        // The distance of each run from the middle, at most 12 m: a lot 40 m deep gives 8, one 100
        // m deep gives 12 and not 20.
        const float lane = std::min(lot.depth() * 0.2f, 12.0f);
        const Vector3 east{1, 0, 0};
        const Vector3 feet[2] = {{lot.minX + 3.0f, Kerb(), lot.center().z - lane},
                                 {lot.maxX - 3.0f, Kerb(), lot.center().z + lane}};
        for (int i = 0; i < 2; ++i) {
            const Vector3 dir = i == 0 ? east : -east;
            Ramp r;
            r.position = feet[i];
            r.yaw = YawOf(dir);
            r.length = length;
            r.width = width;
            r.height = height;
            // The stunt camera catches the car in the air just past the lip.
            r.triggerCenter = feet[i] + dir * (length + 5.0f) + Vector3{0, height + 2.0f, 0};
            // Long in x and narrow in z, which fits because both ramps run along X. Centred 13 m
            // from the foot and 10 m long, the box starts right at the lip, 8 m out, and ends at
            // 18 m.
            r.triggerSize = {10.0f, 6.0f, width + 2.0f};
            out_.ramps.push_back(r);
        }
    }

    // Lines the four sides of each block with lamps just inside the kerb. The yaws turn them
    // outwards over the street: 180 on the south side, 90 on the east, 0 on the north and 270 on
    // the west.
    void LayLights() {
        for (const Block& b : out_.blocks) {
            struct Edge {
                Vector3 start;
                Vector3 along;
                float length;
                float yaw;
            };
            const CityRect& a = b.area;
            const float o = kLightKerbOffset;
            const Edge edges[4] = {
                {{a.minX, Kerb(), a.minZ + o}, {1, 0, 0}, a.width(), 180.0f},
                {{a.maxX - o, Kerb(), a.minZ}, {0, 0, 1}, a.depth(), 90.0f},
                {{a.maxX, Kerb(), a.maxZ - o}, {-1, 0, 0}, a.width(), 0.0f},
                {{a.minX + o, Kerb(), a.maxZ}, {0, 0, -1}, a.depth(), 270.0f},
            };
            // Keep clear of the corners, where the crossings meet the kerb.
            const float clear = kCrossingGap + kCrossingWidth + 2.0f;
            for (const Edge& e : edges) {
                // What is left between the corners. A side too short for both clearances gets no
                // lamps, and skipping it here keeps the count below from working on a negative
                // length.
                const float usable = e.length - 2.0f * clear;
                if (usable < 0.0f) continue;
                const int count = static_cast<int>(usable / s_.lightSpacing) + 1;
                // Shares the remainder between both ends. On a 60 m side with a spacing of 20, 49
                // m are usable, which takes three lamps; 9 m are left over, so they stand at 10,
                // 30 and 50 m.
                const float first = clear + (usable - (count - 1) * s_.lightSpacing) * 0.5f;
                for (int i = 0; i < count; ++i) {
                    out_.lights.push_back({e.start + e.along * (first + i * s_.lightSpacing), e.yaw, kLightHeight});
                }
            }
        }
    }

    // Makes one closed walking loop for each block along the middle of its sidewalk,
    // counterclockwise seen from above. Groups are added in block order.
    void LayWaypoints() {
        for (int bi = 0; bi < static_cast<int>(out_.blocks.size()); ++bi) {
            const Block& b = out_.blocks[bi];
            const CityRect ring = b.area.Inset(s_.sidewalkWidth * 0.5f);
            const Vector3 corners[4] = {{ring.minX, Kerb(), ring.minZ},
                                        {ring.maxX, Kerb(), ring.minZ},
                                        {ring.maxX, Kerb(), ring.maxZ},
                                        {ring.minX, Kerb(), ring.maxZ}};
            WaypointGroup g;
            g.name = fmt::format("Waypoints {}-{}", b.gridX, b.gridZ);
            g.block = bi;
            for (int c = 0; c < 4; ++c) {
                const Vector3 from = corners[c];
                const Vector3 to = corners[(c + 1) % 4];
                // Rounds to the nearest whole number of steps, so points are evenly spaced and
                // only close to the wanted distance: 56 m at 10 m gives 6 steps of about 9.3 m. At
                // least one step keeps every corner in the loop.
                const int steps =
                    std::max(1, static_cast<int>(std::round(Vector3::Distance(from, to) / s_.waypointSpacing)));
                // Stops short of the far corner, which the next side adds as its first point.
                // Counting to `steps` inclusive would double all four corners.
                for (int k = 0; k < steps; ++k)
                    g.points.push_back(Vector3::LerpUnclamped(from, to, static_cast<float>(k) / steps));
            }
            out_.waypointGroups.push_back(std::move(g));
        }
    }

    // Gives each street one path of nodes along its centre line and links the nodes both ways.
    // Signals and turns come after the loop, because they need the street ends of all junctions.
    void LayTraffic() {
        // How far the outermost lane's centre lies from the path: with two lanes of 3.5 m it is
        // 5.25 m, the same as that lane's offset in AddSegment.
        const float width = (s_.lanesPerDirection - 0.5f) * s_.laneWidth;
        for (int si = 0; si < static_cast<int>(out_.segments.size()); ++si) {
            const RoadSegment& seg = out_.segments[si];
            const Vector3 dir = (seg.to - seg.from).normalized();
            const Vector3 up{0, kNodeHeight, 0};
            const Vector3 first = seg.from + dir * kNodeJunctionOffset + up;
            const Vector3 last = seg.to - dir * kNodeJunctionOffset + up;
            // The number of nodes is the rounded number of gaps plus one. At least two are needed,
            // so that the two ends are separate nodes and the division by count - 1 below is
            // defined.
            const int count =
                std::max(2, static_cast<int>(std::round(Vector3::Distance(first, last) / s_.trafficNodeSpacing)) + 1);

            TrafficPath path;
            path.name = fmt::format("{} {}", seg.alongX ? "StreetX" : "StreetZ", si);
            path.segment = si;
            path.junctionFrom = seg.junctionFrom;
            path.junctionTo = seg.junctionTo;
            path.widthDistance = width;
            const int pathIndex = static_cast<int>(out_.trafficPaths.size());
            // A path's nodes sit next to each other in out_.trafficNodes, so node k has the index
            // base + k. Neighbour links rely on that, also for a next node that has yet to be
            // added.
            const int base = static_cast<int>(out_.trafficNodes.size());
            for (int k = 0; k < count; ++k) {
                TrafficNode node;
                // The ends carry the names the traffic package links to junctions by; the ones
                // between are numbered on from 3 in child order.
                node.name = k == 0 ? "1" : (k == count - 1 ? "2" : std::to_string(k + 2));
                node.position = Vector3::LerpUnclamped(first, last, static_cast<float>(k) / (count - 1));
                node.path = pathIndex;
                node.previous = k > 0 ? base + k - 1 : -1;
                node.next = k < count - 1 ? base + k + 1 : -1;
                // Only the two ends belong to a junction; nodes between them carry -1. The same
                // ends are entered in the junctions' endNodes below, and the two records must
                // agree.
                node.junction = k == 0 ? seg.junctionFrom : (k == count - 1 ? seg.junctionTo : -1);
                path.nodes.push_back(base + k);
                out_.trafficNodes.push_back(std::move(node));
                // Linking back to the previous node adds both directions of a gap once, so a path
                // of five nodes gets eight links.
                if (k > 0) {
                    out_.trafficLinks.push_back({base + k - 1, base + k});
                    out_.trafficLinks.push_back({base + k, base + k - 1});
                }
            }
            out_.junctions[seg.junctionFrom].endNodes.push_back(base);
            out_.junctions[seg.junctionTo].endNodes.push_back(base + count - 1);
            out_.trafficPaths.push_back(std::move(path));
        }
        LayTrafficLights();
        // Through a junction any arriving street end may turn into any other.
        for (const Junction& j : out_.junctions) {
            // Links are added for ordered pairs, so a turn and its reverse both appear: 12 at a
            // crossroads with four arms, 2 at a corner of the city with two.
            for (int a : j.endNodes) {
                for (int b : j.endNodes) {
                    if (a != b) out_.trafficLinks.push_back({a, b});
                }
            }
        }
    }

    // Puts one signal on each arm of each junction. It reads the endNodes that LayTraffic fills,
    // so it must run after the last street.
    void LayTrafficLights() {
        for (int ji = 0; ji < static_cast<int>(out_.junctions.size()); ++ji) {
            const Junction& j = out_.junctions[ji];
            for (int nodeIndex : j.endNodes) {
                const TrafficNode& node = out_.trafficNodes[nodeIndex];
                Vector3 arriving = j.center - node.position;
                // The node floats above the road while the centre lies on it; dropping the height
                // keeps the direction level.
                arriving.y = 0.0f;
                arriving = arriving.normalized();
                // The stop line is the junction box's edge; the pole stands on the corner of the
                // sidewalk just before it.
                const Vector3 stop = j.center - arriving * (roadHalf_ + kLightKerbOffset);
                // Going right by half the road and a little more takes the pole off the
                // carriageway and onto the sidewalk, on the side that arriving traffic drives on.
                const Vector3 pole = stop + RightOf(arriving) * (roadHalf_ + kLightKerbOffset);
                // The direction follows one of the axes, so x is close to either 0 or 1 in size
                // and one half separates them despite rounding. Opposite arms get the same number:
                // 0 along X, 1 along Z.
                const bool alongX = std::fabs(arriving.x) > 0.5f;
                out_.trafficLights.push_back(
                    {ji, nodeIndex, alongX ? 0 : 1, {pole.x, Kerb(), pole.z}, YawOf(-arriving)});
            }
        }
    }

    // Fills both sides of each street with bays at random. Without parking space in the settings
    // there are no bays, and mission spots then have none to point to.
    void LayParking() {
        if (s_.parkingWidth <= 0.0f) return;
        CityRandom rng = Stream("parking");
        // Middle of the parking strip, which lies outside the driving lanes: two 3.5 m lanes and a
        // 2.5 m strip give 8.25 m from the centre line.
        const float offset = s_.lanesPerDirection * s_.laneWidth + s_.parkingWidth * 0.5f;
        const float clear = kCrossingGap + kCrossingWidth + 3.0f;
        for (int si = 0; si < static_cast<int>(out_.segments.size()); ++si) {
            const RoadSegment& seg = out_.segments[si];
            const float length = Vector3::Distance(seg.from, seg.to);
            for (int direction : {1, -1}) {
                const Vector3 travel = (seg.to - seg.from).normalized() * static_cast<float>(direction);
                const Vector3 start = (direction > 0 ? seg.from : seg.to) + RightOf(travel) * offset;
                // `t` is the near end of the next bay, measured along the direction of travel. It
                // starts and stops 6.5 m from the street's ends, which keeps bays off the
                // crossings.
                float t = clear;
                while (t <= length - clear) {
                    // Half the draws leave a gap as long as a car bay, so rows come out broken.
                    if (rng.Chance(0.5f)) {
                        t += kCarBay;
                        continue;
                    }
                    const bool bike = rng.Chance(0.25f);
                    const float bay = bike ? kBikeBay : kCarBay;
                    // The loop's own test only sees where a bay begins. A bay that would run into
                    // the far clearance ends the row.
                    if (t + bay > length - clear) break;
                    out_.parkingSpots.push_back({bike ? ParkingKind::Motorbike : ParkingKind::Car,
                                                 start + travel * (t + bay * 0.5f), YawOf(travel), si, bay});
                    t += bay;
                }
            }
        }
    }

    // Adds two points for each block and then one in the middle of the park and of the plaza, so
    // four blocks a side give 34. The names count on through both loops.
    void LayRunPoints() {
        CityRandom rng = Stream("run points");
        for (const Block& block : out_.blocks) {
            // Two opposite corners of each block's sidewalk loop.
            const CityRect ring = block.area.Inset(s_.sidewalkWidth * 0.5f);
            // One draw chooses which pair of opposite corners is used: south-west with north-east,
            // or south-east with north-west.
            const bool diagonal = rng.Chance(0.5f);
            const Vector3 a = diagonal ? Vector3{ring.minX, Kerb(), ring.minZ} : Vector3{ring.maxX, Kerb(), ring.minZ};
            const Vector3 b = diagonal ? Vector3{ring.maxX, Kerb(), ring.maxZ} : Vector3{ring.minX, Kerb(), ring.maxZ};
            for (const Vector3& p : {a, b}) {
                out_.runPoints.push_back({fmt::format("RunPoint {}", out_.runPoints.size() + 1), p, 0.0f});
            }
        }
        for (int bi : {out_.parkBlock, out_.plazaBlock}) {
            out_.runPoints.push_back(
                {fmt::format("RunPoint {}", out_.runPoints.size() + 1), out_.blocks[bi].lot.center(Kerb()), 0.0f});
        }
    }

    // Starts the player at the ordinary block nearest the centre. Park and plaza are passed over,
    // and on equal distances the first block in order is kept.
    void LayPlayerSpawn() {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (int bi = 0; bi < static_cast<int>(out_.blocks.size()); ++bi) {
            const Block& b = out_.blocks[bi];
            const float d = b.area.center().sqrMagnitude();
            if (b.kind == BlockKind::Buildings && d < bestDistance) {
                best = bi;
                bestDistance = d;
            }
        }
        // On the block's west sidewalk facing north: a player placed without a turn (+Z) looks
        // straight down the street rather than into the buildings.
        const CityRect& a = out_.blocks[best].area;
        out_.playerSpawn = {"PlayerSpawn", {a.minX + s_.sidewalkWidth * 0.5f, Kerb(), a.center().z}, 0.0f};
    }

    // Collects possible places in block order, chooses among them, and then gives each chosen one
    // its name, its free radius and its parking bay. Parking and buildings must be laid before
    // this.
    void LayMissionSpots() {
        // Candidates: the middle of each sidewalk edge of a built block, and the plaza's middle.
        std::vector<CitySpot> candidates;
        for (const Block& b : out_.blocks) {
            if (b.kind == BlockKind::Park) continue;
            if (b.kind == BlockKind::Plaza) {
                candidates.push_back({"", b.lot.center(Kerb()), 0.0f});
                continue;
            }
            const CityRect ring = b.area.Inset(s_.sidewalkWidth * 0.5f);
            const Vector3 c = ring.center(Kerb());
            // The yaws face away from the block, towards the street on that side.
            candidates.push_back({"", {c.x, Kerb(), ring.minZ}, 180.0f});
            candidates.push_back({"", {ring.maxX, Kerb(), c.z}, 90.0f});
            candidates.push_back({"", {c.x, Kerb(), ring.maxZ}, 0.0f});
            candidates.push_back({"", {ring.minX, Kerb(), c.z}, 270.0f});
        }
        // Farthest-point picking spreads the spots over the whole city.
        CityRandom rng = Stream("mission spots");
        // Only this first spot is random; the rest follow from it and from the candidates, so one
        // draw settles the whole set.
        std::vector<int> chosen{rng.RangeInclusive(0, static_cast<int>(candidates.size()) - 1)};
        // Bounded by the number of candidates, because beyond that the loop could only pick places
        // again.
        const int wanted = std::min<int>(s_.missionSpots, static_cast<int>(candidates.size()));
        while (static_cast<int>(chosen.size()) < wanted) {
            int best = -1;
            float bestGap = -1.0f;
            for (int c = 0; c < static_cast<int>(candidates.size()); ++c) {
                float gap = std::numeric_limits<float>::max();
                for (int k : chosen)
                    gap = std::min(gap, (candidates[c].position - candidates[k].position).sqrMagnitude());
                // A candidate already chosen has a gap of 0 to itself, so it loses to one that
                // stands apart. On a tie the earlier candidate stays.
                if (gap > bestGap) {
                    bestGap = gap;
                    best = c;
                }
            }
            chosen.push_back(best);
        }
        for (int c : chosen) {
            MissionSpot m;
            m.spot = candidates[c];
            m.spot.name = fmt::format("MissionSpot {}", out_.missionSpots.size() + 1);
            // The radius starts at 15 m and shrinks to the nearest building, so a circle of that
            // size around the spot reaches no footprint.
            float room = 15.0f;
            for (const Building& b : out_.buildings)
                room = std::min(room, DistanceToRect(m.spot.position, b.footprint));
            m.radius = room;
            float nearest = std::numeric_limits<float>::max();
            for (int p = 0; p < static_cast<int>(out_.parkingSpots.size()); ++p) {
                const ParkingSpot& spot = out_.parkingSpots[p];
                const float d = (spot.position - m.spot.position).sqrMagnitude();
                // Motorbike bays are passed over, as a car would not fit them. If no car bay
                // exists, vehicleSpot keeps its initial value.
                if (spot.kind == ParkingKind::Car && d < nearest) {
                    nearest = d;
                    m.vehicleSpot = p;
                }
            }
            out_.missionSpots.push_back(std::move(m));
        }
    }

    // Places one gun near the spawn, then five guns and ten cash pickups on random sidewalks.
    // Later pickups have no spacing between them and may lie close together.
    void LayPickups() {
        CityRandom rng = Stream("pickups");
        const float half = s_.sidewalkWidth * 0.5f;
        // The first gun lies on the spawn's own sidewalk, ahead of the player or behind him.
        const Vector3 spawn = out_.playerSpawn.position;
        for (const Block& b : out_.blocks) {
            if (!b.area.Contains(spawn)) continue;
            const CityRect ring = b.area.Inset(half);
            // The spawn is halfway along its sidewalk, so half the ring's depth less the corner
            // clearance is free either way. An 80 m block with 4 m sidewalks leaves 35 m, and the
            // full 6 to 16 m range applies.
            const float room = std::max(0.0f, ring.depth() * 0.5f - kPickupCornerClear);
            const float reach = std::min(kNearGunMax, room);
            // On a short block the lower bound gives way as well: with only 5 m of reach, both
            // bounds are 5 and the range does not turn round.
            const float along = rng.Range(std::min(kNearGunMin, reach), reach);
            const float sign = rng.Chance(0.5f) ? 1.0f : -1.0f;
            AddPickup(PickupKind::Gun, {spawn.x, Kerb(), spawn.z + sign * along});
            break;
        }
        const int blocks = static_cast<int>(out_.blocks.size());
        for (int i = 0; i < kStreetGuns + kStreetNotes; ++i) {
            // Any block may be drawn, the park and the plaza included, since they too have
            // sidewalks.
            const Block& b = out_.blocks[rng.RangeInclusive(0, blocks - 1)];
            AddPickup(i < kStreetGuns ? PickupKind::Gun : PickupKind::Cash, OnSidewalk(rng, b));
        }
    }

    // A point on the middle line of one of the block's four sidewalks, clear of the corners.
    Vector3 OnSidewalk(CityRandom& rng, const Block& b) const {
        const CityRect ring = b.area.Inset(s_.sidewalkWidth * 0.5f);
        const int side = rng.RangeInclusive(0, 3);
        const bool alongX = side < 2;
        const float lo = (alongX ? ring.minX : ring.minZ) + kPickupCornerClear;
        const float hi = (alongX ? ring.maxX : ring.maxZ) - kPickupCornerClear;
        // If the two clearances leave nothing between them, both bounds become `lo` and the range
        // stays valid.
        const float t = rng.Range(lo, std::max(lo, hi));
        if (alongX) return {t, Kerb(), side == 0 ? ring.minZ : ring.maxZ};
        return {side == 2 ? ring.minX : ring.maxX, Kerb(), t};
    }

    // Numbers a pickup within its own kind by counting those already there: the first cash pickup
    // is "CashPickup 1" even after six guns.
    void AddPickup(PickupKind kind, const Vector3& at) {
        int same = 1;
        for (const PickupSpot& p : out_.pickups) same += p.kind == kind;
        const char* what = kind == PickupKind::Gun ? "GunPickup" : "CashPickup";
        out_.pickups.push_back({kind, {fmt::format("{} {}", what, same), at, 0.0f}});
    }

    // Closes the city along the inside of its bounds. As in AddRing, the west and east pieces fit
    // between the other two, so the corners do not overlap.
    void LayWalls() {
        const CityRect& b = out_.bounds;
        const float t = kWallThickness;
        const float top = Kerb() + kWallHeight;
        out_.walls.push_back({{b.minX, b.minZ, b.maxX, b.minZ + t}, top});
        out_.walls.push_back({{b.minX, b.maxZ - t, b.maxX, b.maxZ}, top});
        out_.walls.push_back({{b.minX, b.minZ + t, b.minX + t, b.maxZ - t}, top});
        out_.walls.push_back({{b.maxX - t, b.minZ + t, b.maxX, b.maxZ - t}, top});
    }

    // Divides the city into a grid of districts and enters each item's index in the one that holds
    // it. It has to run last: anything added afterwards would belong to no district.
    void LayDistricts() {
        const int side = s_.districtsPerSide;
        const CityRect& b = out_.bounds;
        // Districts are cut along kerb lines, just past a street, so every block with its
        // sidewalks, buildings and waypoints lies wholly in one district and every street wholly
        // in the district before it. Neighbours share one computed edge, so they meet exactly.
        const auto cut = [&](int i, float lo, float hi) {
            // The outer edges are the city's bounds and not a kerb line, so the outer sidewalk and
            // walls are covered too.
            if (i == 0) return lo;
            if (i == side) return hi;
            // Picks the nearest whole street, with halves rounded up. Five blocks over two
            // districts put the cut at 2.5, which becomes street 3, so the first district gets
            // three blocks and the second two.
            const int line = static_cast<int>(std::lround(static_cast<double>(i) * n_ / side));
            return Line(line) + roadHalf_;
        };
        const auto edgeX = [&](int i) { return cut(i, b.minX, b.maxX); };
        const auto edgeZ = [&](int i) { return cut(i, b.minZ, b.maxZ); };
        for (int gz = 0; gz < side; ++gz) {
            for (int gx = 0; gx < side; ++gx) {
                District d;
                d.name = fmt::format("District_{}_{}", gx, gz);
                d.gridX = gx;
                d.gridZ = gz;
                d.bounds = {edgeX(gx), edgeZ(gz), edgeX(gx + 1), edgeZ(gz + 1)};
                // A negative inset enlarges the rectangle. With a margin above 0 the triggers of
                // neighbours overlap by twice the margin, so near a border a point can be inside
                // both.
                const CityRect reach = d.bounds.Inset(-s_.streamMargin);
                // The middle is at 25 m, so the 60 m box reaches from 5 m below the ground to 55 m
                // above it.
                d.triggerCenter = reach.center(kTriggerHeight * 0.5f - 5.0f);
                d.triggerSize = {reach.width(), kTriggerHeight, reach.depth()};
                out_.districts.push_back(std::move(d));
            }
        }
        // The result of DistrictAt is used as an index without a test, so the points passed in
        // have to lie within the city's bounds.
        const auto place = [&](const Vector3& p) -> District& { return out_.districts[out_.DistrictAt(p)]; };
        // `anchor` gives the point that decides the district and `member` the list to add to. Each
        // item is entered once, by its index, even where it reaches across a border.
        const auto each = [&](const auto& items, auto anchor, auto member) {
            for (int i = 0; i < static_cast<int>(items.size()); ++i) (place(anchor(items[i])).*member).push_back(i);
        };
        each(
            out_.blocks, [](const Block& x) { return x.area.center(); }, &District::blocks);
        each(
            out_.buildings, [](const Building& x) { return x.footprint.center(); }, &District::buildings);
        each(
            out_.junctions, [](const Junction& x) { return x.center; }, &District::junctions);
        each(
            out_.segments, [](const RoadSegment& x) { return (x.from + x.to) * 0.5f; }, &District::segments);
        each(
            out_.crossings, [](const Crossing& x) { return x.center; }, &District::crossings);
        each(
            out_.trees, [](const Tree& x) { return x.position; }, &District::trees);
        each(
            out_.lights, [](const StreetLight& x) { return x.position; }, &District::lights);
        // A waypoint group and a traffic path are one parent object each: they go where their
        // block or street goes, whole.
        each(
            out_.waypointGroups, [&](const WaypointGroup& x) { return out_.blocks[x.block].area.center(); },
            &District::waypointGroups);
        each(
            out_.trafficPaths,
            [&](const TrafficPath& x) {
                const RoadSegment& s = out_.segments[x.segment];
                return (s.from + s.to) * 0.5f;
            },
            &District::trafficPaths);
        // Sorted by the pole, not by the junction. A pole past the kerb line of a border street is
        // therefore in the next district, while its junction stays in the one before.
        each(
            out_.trafficLights, [](const TrafficSignal& x) { return x.position; }, &District::trafficLights);
        each(
            out_.parkingSpots, [](const ParkingSpot& x) { return x.position; }, &District::parkingSpots);
        each(
            out_.ramps, [](const Ramp& x) { return x.position; }, &District::ramps);
        each(
            out_.runPoints, [](const CitySpot& x) { return x.position; }, &District::runPoints);
        each(
            out_.missionSpots, [](const MissionSpot& x) { return x.spot.position; }, &District::missionSpots);
        place(out_.playerSpawn.position).holdsPlayerSpawn = true;
    }

    // Held by reference, so the settings must outlive this object; the layout keeps a copy of its
    // own.
    const CitySettings& s_;
    CityLayout out_;
    // Half a road's full width, from centre line to kerb.
    float roadHalf_ = 0.0f;
    // Distance from one street's centre line to the next.
    float pitch_ = 0.0f;
    float span_ = 0.0f;
    // Distance from the origin to the city's outer limit, on either axis.
    float edge_ = 0.0f;
    int n_ = 0;
};

}  // namespace

// The stages take the settings on trust, so a set that does not validate is refused here with an
// exception that carries the reason.
CityLayout CityGenerator::Generate(const CitySettings& settings) {
    if (auto problem = settings.Validate()) throw std::invalid_argument("city settings: " + *problem);
    return Layouter(settings).Run();
}

}  // namespace rp
