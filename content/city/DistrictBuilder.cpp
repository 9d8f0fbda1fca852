/*
 * Turns one district of a city layout into scene objects: merged meshes to draw, colliders, and
 * named markers for gameplay. BuildDistrict checks the index and runs a short-lived assembler,
 * which makes the root object and then fills it step by step. Surfaces and walls are clipped to
 * the district's bounds, while roads, buildings, props and markers come from the index lists the
 * district holds. Drawn and solid shapes are made separately from the same numbers, so a change to
 * one usually needs the same change in the other.
 */
#include "content/city/DistrictBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/city/CityLayers.h"
#include "content/city/CityLayout.h"
#include "content/city/CityMarker.h"
#include "content/city/CityMeshBuilder.h"
#include "content/city/WalkingAreas.h"
#include "platform/app/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

constexpr Color kAsphalt{0.16f, 0.16f, 0.18f};
constexpr Color kCentreLine{0.92f, 0.74f, 0.18f};
constexpr Color kPaint{0.90f, 0.90f, 0.88f};
constexpr Color kSidewalk{0.62f, 0.60f, 0.57f};
constexpr Color kLot{0.42f, 0.40f, 0.37f};
constexpr Color kGrass{0.24f, 0.48f, 0.21f};
constexpr Color kPlaza{0.72f, 0.66f, 0.56f};
constexpr Color kWall{0.48f, 0.46f, 0.44f};
constexpr Color kPole{0.22f, 0.23f, 0.25f};
constexpr Color kTrunk{0.36f, 0.25f, 0.16f};
constexpr Color kCanopy{0.20f, 0.42f, 0.18f};
constexpr Color kRamp{0.86f, 0.52f, 0.14f};
constexpr Color kLampGlow{1.0f, 0.86f, 0.55f};
constexpr Color kSignalHead{0.10f, 0.10f, 0.10f};
constexpr Color kGlass{0.16f, 0.20f, 0.26f};

constexpr float kStorey = 3.5f;

// Lane paint lies 1 cm above the road so the two faces do not flicker through each other; crossing
// stripes use twice this, to stay clear of lane paint as well.
constexpr float kPaintHeight = 0.01f;
constexpr float kRampThickness = 0.3f;
constexpr float kMaxColliderTile = 32.0f;

Color SurfaceColour(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Road:
            return kAsphalt;
        case SurfaceKind::Sidewalk:
            return kSidewalk;
        case SurfaceKind::Lot:
            return kLot;
        case SurfaceKind::Grass:
            return kGrass;
        case SurfaceKind::Plaza:
            return kPlaza;
    }
    return kAsphalt;
}

Quaternion Yaw(float degrees) { return Quaternion::Euler(0.0f, degrees, 0.0f); }

// A ramp is a tilted slab whose top face runs from its foot up to its lip.
struct RampPose {
    Vector3 center;
    Quaternion rotation;
    Vector3 size;
};

// The midpoint of foot and lip lies on the top face, so the centre is half a thickness below it
// along the slab's own up direction, not straight down. With height 3, length 4, no yaw and the
// foot at the origin, the pitch is about 36.9 degrees, the slab is 5 long and its centre is near
// (0, 1.38, 2.09).
RampPose PoseOf(const Ramp& r) {
    const float pitch = std::atan2(r.height, r.length) * Mathf::Rad2Deg;
    const Quaternion rotation = Quaternion::Euler(-pitch, r.yaw, 0.0f);
    const Vector3 slopeUp = rotation * Vector3::up();
    const Vector3 lip = r.position + Yaw(r.yaw) * Vector3::forward() * r.length + Vector3{0, r.height, 0};
    const Vector3 center = (r.position + lip) * 0.5f - slopeUp * (kRampThickness * 0.5f);
    return {center, rotation, {r.width, kRampThickness, std::sqrt(r.length * r.length + r.height * r.height)}};
}

class DistrictAssembler {
public:
    // The index must already be in range, since it is used unchecked. The initialisers depend on
    // the order in which the fields are declared: root_ takes its name from d_, and props_ is
    // created under root_, so moving those fields would read one before it is set.
    DistrictAssembler(const CityLayout& layout, int index)
        : layout_(layout),
          d_(layout.districts[index]),
          root_(SceneObject::Create(d_.name)),
          props_(&Child("Props", root_)) {}

    // The two mesh draws stay at the end because BuildProps and BuildTraffic both append to
    // propsMesh_; drawn earlier, the signal poles and heads would be left out. The lamp draw gives
    // null when the district has no street lights, hence the test.
    void Run() {
        BuildGround();
        BuildStreets();
        BuildBuildings();
        BuildProps();
        BuildWaypoints();
        WalkingAreas::Mark(root_.transform(), layout_, d_);
        BuildTraffic();
        BuildSpots();
        // Poles, trees, ramps and signals share one mesh; the lamp heads glow, so they get their own.
        Draw(*props_, propsMesh_, d_.name + " props", Material::Create(Color::white()));
        if (MeshRenderer* lamps =
                Draw(Child("LampGlow", root_), glow_, d_.name + " lamps", Material::Create(kLampGlow, kLampGlow))) {
            // A lamp is a light source; its head should not throw a shadow onto the street it lights.
            lamps->castShadows = false;
        }
    }

private:
    SceneObject& Child(const std::string& name, SceneObject& parent, int layer = CityLayers::Ground) {
        SceneObject& o = SceneObject::Create(name, &parent.transform());
        o.SetLayer(layer);
        return o;
    }

    // The centre is relative to the object, and the box turns with it. Upright shapes can
    // therefore share one unmoved container and use city coordinates, while ramps and tree crowns
    // need objects of their own to carry a rotation.
    static void AddBox(SceneObject& o, const Vector3& center, const Vector3& size, bool trigger = false) {
        auto& box = o.AddComponent<BoxCollider>();
        box.SetCenter(center);
        box.SetSize(size);
        box.SetIsTrigger(trigger);
    }

    // A column standing on `area` from `bottom` to `top`, as static boxes. Ray hits on a box lose
    // precision as it grows (centimetres on a district-sized slab, enough to miss a ray cast from
    // just above it), so wide areas are laid as tiles of at most kMaxColliderTile a side.
    static void AddColumn(SceneObject& o, const CityRect& area, float bottom, float top) {
        // A side of 70 m gives ceil(70 / 32) = 3 tiles of about 23.3 m. The lower limit of one
        // keeps the divisions below valid for a side of zero.
        const int nx = std::max(1, static_cast<int>(std::ceil(area.width() / kMaxColliderTile)));
        const int nz = std::max(1, static_cast<int>(std::ceil(area.depth() / kMaxColliderTile)));
        for (int iz = 0; iz < nz; ++iz) {
            for (int ix = 0; ix < nx; ++ix) {
                // Each edge is worked out from the whole area, not added up tile by tile, so a
                // tile ends on the very value where its neighbour begins.
                const CityRect tile{area.minX + area.width() * ix / nx, area.minZ + area.depth() * iz / nz,
                                    area.minX + area.width() * (ix + 1) / nx, area.minZ + area.depth() * (iz + 1) / nz};
                AddBox(o, tile.center((bottom + top) * 0.5f), {tile.width(), top - bottom, tile.depth()});
            }
        }
    }

    // An empty mesh adds no renderer and gives null, so a caller that uses the result must test
    // it.
    static MeshRenderer* Draw(SceneObject& o, const CityMeshBuilder& mesh, const std::string& name,
                              std::shared_ptr<Material> material) {
        if (mesh.empty()) return nullptr;
        return &o.AddComponent<MeshRenderer>(mesh.Build(name), std::move(material));
    }

    // For entries of a layout list, the index is the place in that list, counted from 0, while
    // names numbered from it count from 1: "Ramp 1" carries index 0. Waypoints differ: name and
    // index both count from 0 within their group.
    SceneObject& Marker(const std::string& name, SceneObject& parent, CityMarkerKind kind, int index,
                        const Vector3& position, float yaw, int layer = CityLayers::Ground) {
        SceneObject& o = Child(name, parent, layer);
        o.transform().SetPositionAndRotation(position, Yaw(yaw));
        o.AddComponent<CityMarker>(kind, index);
        return o;
    }

    void BuildGround() {
        // One slab under the whole district: roads are its top face, everything raised sits on it.
        SceneObject& ground = Child("Ground", root_);
        AddColumn(ground, d_.bounds, -1.0f, 0.0f);
        SceneObject& kerbs = Child("Kerbs", root_);
        for (const CitySurface& s : layout_.surfaces) {
            const CityRect part = s.area.Intersection(d_.bounds);
            // A surface with its top at 0 needs no collider of its own, because the ground slab's
            // top face is already at that height.
            if (s.top > 0.0f && !part.empty()) AddColumn(kerbs, part, 0.0f, s.top);
        }
        SceneObject& walls = Child("Walls", root_);
        for (const BoundaryWall& w : layout_.walls) {
            const CityRect part = w.area.Intersection(d_.bounds);
            if (!part.empty()) AddColumn(walls, part, 0.0f, w.top);
        }
    }

    void BuildStreets() {
        CityMeshBuilder mesh;
        for (const CitySurface& s : layout_.surfaces) {
            const CityRect part = s.area.Intersection(d_.bounds);
            if (part.empty()) continue;
            if (s.top > 0.0f) {
                mesh.AddBlock(part, 0.0f, s.top, SurfaceColour(s.kind));
            } else {
                mesh.AddPatch(part, 0.0f, SurfaceColour(s.kind));
            }
        }
        for (const BoundaryWall& w : layout_.walls) mesh.AddBlock(w.area.Intersection(d_.bounds), 0.0f, w.top, kWall);
        const CitySettings& st = layout_.settings;
        for (int si : d_.segments) {
            const RoadSegment& seg = layout_.segments[si];
            const float length = Vector3::Distance(seg.from, seg.to);
            const Vector3 dir = (seg.to - seg.from) / length;
            // Points to the right of travel: a segment along +z gets +x, and one along +x gets -z.
            // Negative offsets in strip fall on the left.
            const Vector3 side{dir.z, 0.0f, -dir.x};
            const auto strip = [&](float offset, float from, float to, float width, const Color& c) {
                const Vector3 a = seg.from + dir * from + side * offset;
                const Vector3 b = seg.from + dir * to + side * offset;
                const float hw = width * 0.5f;
                // The corners are given as minimum then maximum, so this relies on the segment
                // running towards +x or +z and on from being less than to.
                const CityRect r =
                    seg.alongX ? CityRect{a.x, a.z - hw, b.x, a.z + hw} : CityRect{a.x - hw, a.z, a.x + hw, b.z};
                mesh.AddPatch(r, kPaintHeight, c);
            };
            // Dashed centre line, dashed lines between lanes of one direction, and solid lines
            // that mark off the parking strips; all stop short of the crossings.
            const float clear = 4.0f;
            // Dashes are 3 m long with 3 m gaps, and one that would enter the last 4 m is dropped,
            // not shortened. On a 30 m segment they start at 4, 10, 16 and 22; the next would end
            // at 31, past the limit of 26.
            for (float t = clear; t + 3.0f <= length - clear; t += 6.0f) {
                strip(0.0f, t, t + 3.0f, 0.15f, kCentreLine);
                for (int lane = 1; lane < st.lanesPerDirection; ++lane) {
                    strip(lane * st.laneWidth, t, t + 3.0f, 0.12f, kPaint);
                    strip(-lane * st.laneWidth, t, t + 3.0f, 0.12f, kPaint);
                }
            }
            if (st.parkingWidth > 0.0f) {
                const float edge = st.lanesPerDirection * st.laneWidth;
                strip(edge, clear, length - clear, 0.12f, kPaint);
                strip(-edge, clear, length - clear, 0.12f, kPaint);
            }
        }
        for (int ci : d_.crossings) {
            const Crossing& c = layout_.crossings[ci];
            const bool alongX = layout_.segments[c.segment].alongX;
            // Zebra stripes run with the traffic, stepping across the street.
            const float across0 = alongX ? c.area.minZ : c.area.minX;
            const float across1 = alongX ? c.area.maxZ : c.area.maxX;
            // Stripes are 0.5 m wide and repeat each metre, starting a quarter metre inside the
            // edge. A street 8 m wide gets eight, the last from 7.25 to 7.75, which leaves the
            // same margin on both sides.
            for (float a = across0 + 0.25f; a + 0.5f <= across1; a += 1.0f) {
                mesh.AddPatch(alongX ? CityRect{c.area.minX, a, c.area.maxX, a + 0.5f}
                                     : CityRect{a, c.area.minZ, a + 0.5f, c.area.maxZ},
                              kPaintHeight * 2.0f, kPaint);
            }
        }
        Draw(Child("Streets", root_), mesh, d_.name + " streets", Material::Create(Color::white()));
    }

    void BuildBuildings() {
        SceneObject& buildings = Child("Buildings", root_);
        CityMeshBuilder mesh;
        const float base = layout_.settings.kerbHeight;
        for (int bi : d_.buildings) {
            const Building& b = layout_.buildings[bi];
            const float top = base + b.height;
            const Color glass = Color::Lerp(kGlass, b.colour, 0.35f);
            // The podium (when there is one) and the tower above it, each banded with windows.
            struct Mass {
                CityRect area;
                float bottom;
                float top;
            };
            // With a base of 0.2, a height of 20 and a podium of 6, the podium fills 0.2 to 6.2
            // and the tower 6.2 to 20.2. A podium height of 0 makes the first mass flat, and the
            // test below skips it.
            const Mass masses[2] = {{b.footprint, base, base + b.podiumHeight},
                                    {b.tower(), base + b.podiumHeight, top}};
            for (const Mass& m : masses) {
                if (m.top <= m.bottom) continue;
                mesh.AddBlock(m.area, m.bottom, m.top, b.colour);
                // Ribbon windows, one band a storey, standing just proud of the facade.
                for (float floor = m.bottom + 2.0f; floor + 2.0f < m.top; floor += kStorey) {
                    mesh.AddWalls(m.area.Inset(-0.03f), floor, floor + 1.2f, glass);
                }
                AddColumn(buildings, m.area, m.bottom, m.top);
            }
            // A darker parapet cap reads as a roof from the street and from above.
            mesh.AddBlock(b.tower().Inset(0.4f), top, top + 0.6f, b.colour * 0.7f);
        }
        Draw(buildings, mesh, d_.name + " buildings", Material::Create(Color::white()));
    }

    void BuildProps() {
        SceneObject& props = *props_;
        for (int li : d_.lights) {
            const StreetLight& l = layout_.lights[li];
            const Quaternion turn = Yaw(l.yaw);
            const Vector3 out = turn * Vector3::forward();
            propsMesh_.AddBox(l.position + Vector3{0, l.height * 0.5f, 0}, turn, {0.18f, l.height, 0.18f}, kPole);
            // The arm is centred 0.8 m out and 1.6 m long, so it starts at the pole. The glowing
            // head hangs beneath its end: its top and the arm's underside both lie 0.06 m below
            // the lamp height.
            propsMesh_.AddBox(l.position + Vector3{0, l.height, 0} + out * 0.8f, turn, {0.12f, 0.12f, 1.6f}, kPole);
            glow_.AddBox(l.position + Vector3{0, l.height - 0.12f, 0} + out * 1.5f, turn, {0.4f, 0.12f, 0.6f},
                         kLampGlow);
            AddBox(props, l.position + Vector3{0, l.height * 0.5f, 0}, {0.18f, l.height, 0.18f});
        }
        for (int ti : d_.trees) {
            const Tree& t = layout_.trees[ti];
            const float trunk = t.height * 0.4f;
            propsMesh_.AddBox(t.position + Vector3{0, trunk * 0.5f, 0}, Quaternion::identity(), {0.4f, trunk, 0.4f},
                              kTrunk);
            const float crown = t.height - trunk;
            const Vector3 crownCentre = t.position + Vector3{0, trunk + crown * 0.5f, 0};
            const Vector3 crownSize{crown * 0.8f, crown, crown * 0.8f};
            // Taking the yaw from the height turns trees of different heights differently without
            // random numbers. The canopy object below must use the same angle, or the solid crown
            // would no longer match the drawn one.
            propsMesh_.AddBox(crownCentre, Yaw(t.height * 37.0f), crownSize, kCanopy);
            AddBox(props, t.position + Vector3{0, trunk * 0.5f, 0}, {0.4f, trunk, 0.4f});
            // The crown is solid too, or a camera backing through it would show the street from
            // inside the leaves; it starts above head height, so people still walk beneath.
            SceneObject& canopy = Child(fmt::format("TreeCrown {}", ti + 1), props);
            canopy.transform().SetPositionAndRotation(crownCentre, Yaw(t.height * 37.0f));
            AddBox(canopy, Vector3::zero(), crownSize);
        }
        for (int ri : d_.ramps) {
            const Ramp& r = layout_.ramps[ri];
            const RampPose pose = PoseOf(r);
            propsMesh_.AddBox(pose.center, pose.rotation, pose.size, kRamp);
            SceneObject& ramp =
                Marker(fmt::format("Ramp {}", ri + 1), props, CityMarkerKind::Ramp, ri, pose.center, 0.0f);
            // Marker can only set a yaw, so the full tilt is put on afterwards; the box added next
            // then lies along the slope.
            ramp.transform().SetRotation(pose.rotation);
            AddBox(ramp, Vector3::zero(), pose.size);
            // A wall under the lip closes the ramp's back, so nothing drives in beneath it.
            const Quaternion turn = Yaw(r.yaw);
            // Half a thickness short of the full length, so the wall's outer face is flush with
            // the lip: for a length of 4 its centre is at 3.85 and it fills 3.7 to 4.0.
            const Vector3 back = r.position + turn * Vector3{0, r.height * 0.5f, r.length - kRampThickness * 0.5f};
            const Vector3 backSize{r.width, r.height, kRampThickness};
            propsMesh_.AddBox(back, turn, backSize, kRamp * 0.8f);
            SceneObject& support = Child(fmt::format("RampSupport {}", ri + 1), props);
            support.transform().SetPositionAndRotation(back, turn);
            AddBox(support, Vector3::zero(), backSize);
            SceneObject& trigger = Marker(fmt::format("StuntTrigger {}", ri + 1), props, CityMarkerKind::StuntTrigger,
                                          ri, r.triggerCenter, 0.0f);
            AddBox(trigger, Vector3::zero(), r.triggerSize, true);
        }
    }

    void BuildWaypoints() {
        SceneObject& all = Child("Waypoints", root_);
        for (int gi : d_.waypointGroups) {
            const WaypointGroup& g = layout_.waypointGroups[gi];
            SceneObject& group = Marker(g.name, all, CityMarkerKind::WaypointGroup, gi, g.points.front(), 0.0f);
            for (int k = 0; k < static_cast<int>(g.points.size()); ++k) {
                const Vector3& p = g.points[k];
                // The remainder closes the loop: in a group of four, point 3 faces point 0. A lone
                // point is its own successor, which gives a zero direction and a yaw of 0.
                const Vector3& next = g.points[(k + 1) % g.points.size()];
                const Vector3 dir = next - p;
                SceneObject& point = Marker(fmt::format("Waypoint {}", k), group, CityMarkerKind::Waypoint, k, p,
                                            std::atan2(dir.x, dir.z) * Mathf::Rad2Deg, CityLayers::Waypoint);
                auto& sphere = point.AddComponent<SphereCollider>();
                sphere.SetRadius(0.5f);
                sphere.SetIsTrigger(true);
            }
        }
    }

    void BuildTraffic() {
        SceneObject& paths = Child("TrafficPaths", root_);
        for (int pi : d_.trafficPaths) {
            const TrafficPath& path = layout_.trafficPaths[pi];
            const TrafficNode& first = layout_.trafficNodes[path.nodes.front()];
            SceneObject& parent = Marker(path.name, paths, CityMarkerKind::TrafficPath, pi, first.position, 0.0f);
            for (std::size_t k = 0; k < path.nodes.size(); ++k) {
                const TrafficNode& n = layout_.trafficNodes[path.nodes[k]];
                // A path is open, unlike a waypoint group, so the last node has nothing ahead and
                // takes the heading of the stretch leading into it. That looks back one node, so a
                // path must hold at least two.
                const Vector3 ahead =
                    layout_.trafficNodes[path.nodes[k + 1 < path.nodes.size() ? k + 1 : k - 1]].position;
                const Vector3 dir = k + 1 < path.nodes.size() ? ahead - n.position : n.position - ahead;
                // The index is the node's place in the layout's node list, not along the path, so
                // a node used by two paths carries the same index in both.
                SceneObject& node = Marker(n.name, parent, CityMarkerKind::TrafficNode, path.nodes[k], n.position,
                                           std::atan2(dir.x, dir.z) * Mathf::Rad2Deg, CityLayers::TrafficNode);
                auto& sphere = node.AddComponent<SphereCollider>();
                sphere.SetRadius(1.0f);
                sphere.SetIsTrigger(true);
            }
        }
        SceneObject& signals = Child("TrafficLights", root_);
        for (int li : d_.trafficLights) {
            const TrafficSignal& l = layout_.trafficLights[li];
            Marker(fmt::format("TrafficLight {}", li + 1), signals, CityMarkerKind::TrafficLight, li, l.position,
                   l.yaw);
            const Quaternion turn = Yaw(l.yaw);
            propsMesh_.AddBox(l.position + Vector3{0, 1.6f, 0}, turn, {0.14f, 3.2f, 0.14f}, kPole);
            propsMesh_.AddBox(l.position + Vector3{0, 3.5f, 0}, turn, {0.35f, 0.9f, 0.3f}, kSignalHead);
            AddBox(signals, l.position + Vector3{0, 1.6f, 0}, {0.14f, 3.2f, 0.14f});
        }
        SceneObject& junctions = Child("Junctions", root_);
        for (int ji : d_.junctions) {
            const Junction& j = layout_.junctions[ji];
            SceneObject& o =
                Marker(j.name, junctions, CityMarkerKind::Junction, ji, j.center, 0.0f, CityLayers::Junction);
            AddBox(o, {0, 2.0f, 0}, {j.size, 4.0f, j.size}, true);
        }
    }

    void BuildSpots() {
        SceneObject& parking = Child("ParkingSpots", root_);
        for (int pi : d_.parkingSpots) {
            const ParkingSpot& p = layout_.parkingSpots[pi];
            // One count runs through both kinds, so a car spot followed by a bike spot gives
            // "CarSpot 1" and "BikeSpot 2".
            Marker(fmt::format("{} {}", p.kind == ParkingKind::Car ? "CarSpot" : "BikeSpot", pi + 1), parking,
                   CityMarkerKind::ParkingSpot, pi, p.position, p.yaw);
        }
        SceneObject& run = Child("RunPoints", root_);
        for (int ri : d_.runPoints) {
            const CitySpot& s = layout_.runPoints[ri];
            Marker(s.name, run, CityMarkerKind::RunPoint, ri, s.position, s.yaw);
        }
        SceneObject& missions = Child("MissionSpots", root_);
        for (int mi : d_.missionSpots) {
            const CitySpot& s = layout_.missionSpots[mi].spot;
            Marker(s.name, missions, CityMarkerKind::MissionSpot, mi, s.position, s.yaw);
        }
        if (d_.holdsPlayerSpawn) {
            const CitySpot& s = layout_.playerSpawn;
            Marker(s.name, root_, CityMarkerKind::PlayerSpawn, 0, s.position, s.yaw);
        }
    }

    const CityLayout& layout_;
    const District& d_;
    SceneObject& root_;
    SceneObject* props_;
    CityMeshBuilder propsMesh_;
    CityMeshBuilder glow_;
};

}  // namespace

// The range test must come first because the assembler indexes the districts unchecked. The scene
// is used here just for its name in the message; objects are created without naming a scene, so
// call this while that scene is loading.
void BuildDistrict(Scene& scene, const CityLayout& layout, int district) {
    if (district < 0 || district >= static_cast<int>(layout.districts.size())) {
        Debug::LogError("District {} does not exist in this city (it has {}); scene '{}' stays empty", district,
                        layout.districts.size(), scene.name());
        return;
    }
    DistrictAssembler(layout, district).Run();
}

}  // namespace rp
