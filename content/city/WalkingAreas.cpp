#include "content/city/WalkingAreas.h"

#include "content/city/CityLayout.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

// Tall enough to take in the road's voxels whatever the cell height rounds them to, low enough to
// stay off a kerb's top (which lies beside the road anyway).
constexpr float kMarkHeight = 0.4f;

void MarkRect(Transform& parent, const char* name, const CityRect& r, int area) {
    SceneObject& mark = SceneObject::Create(name, &parent);
    mark.transform().SetPosition(r.center(0.0f));
    NavMeshArea& a = mark.AddComponent<NavMeshArea>();
    a.size = {r.width(), kMarkHeight, r.depth()};
    a.area = area;
}

}  // namespace

NavMeshSettings WalkingAreas::Costs(NavMeshSettings settings) {
    settings.areaCosts[Road] = kRoadCost;
    settings.areaCosts[Crossing] = 1.0f;
    return settings;
}

void WalkingAreas::Mark(Transform& parent, const CityLayout& layout, const District& district) {
    SceneObject& root = SceneObject::Create("WalkingAreas", &parent);
    for (const CitySurface& s : layout.surfaces) {
        if (s.kind != SurfaceKind::Road) continue;
        const CityRect part = s.area.Intersection(district.bounds);
        if (!part.empty()) MarkRect(root.transform(), "Road", part, Road);
    }
    for (int ci : district.crossings) {
        MarkRect(root.transform(), "Crossing", layout.crossings[static_cast<std::size_t>(ci)].area, Crossing);
    }
}

}  // namespace rp
