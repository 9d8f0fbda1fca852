/*
 * Draws a round minimap into a UI mesh, working in screen pixels. CurrentView derives the centre,
 * scale and turn from the rectangle and from the camera or player, and BuildMesh hands that one
 * view to each drawing step so that the layers line up. Areas are clipped to the rim as polygons
 * and route legs as line segments, while marks are tested by their centres and either pulled in or
 * left out.
 */
#include "packages/minimap/MinimapRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "packages/minimap/MapClip.h"
#include "packages/minimap/MinimapItem.h"
#include "packages/minimap/RouteFinder.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Icon.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

namespace rp {

namespace {

Vector2 Ground(const Vector3& v) { return {v.x, v.z}; }

// Vectors too short to have a reliable direction give the fallback instead of a division by nearly
// zero.
Vector2 Normalised(Vector2 v, Vector2 fallback) {
    float m = v.magnitude();
    return m > 1e-4f ? v / m : fallback;
}

// The way a top-down camera shows as up: its own up, or, for one looking level, its forward.
Vector2 UpOf(const Transform& t) {
    Vector2 up = Ground(t.up());
    // A level camera's up is vertical and leaves nothing on the ground plane, so its forward is
    // used.
    if (up.sqrMagnitude() < 1e-6f) up = Ground(t.forward());
    return Normalised(up, {0, 1});
}

Icon IconOf(MinimapIcon icon) {
    switch (icon) {
        case MinimapIcon::Objective:
            return Icon::Cross;
        case MinimapIcon::MissionStart:
            return Icon::Play;
        case MinimapIcon::Checkpoint:
            return Icon::Fist;
        case MinimapIcon::Item:
            return Icon::ArrowDown;
        case MinimapIcon::Hostage:
            return Icon::Plus;
        case MinimapIcon::Vehicle:
            return Icon::ArrowRight;
        case MinimapIcon::EndPoint:
            return Icon::Check;
        case MinimapIcon::Enemy:
            return Icon::Pistol;
    }
    // Reached only by a value outside the enumeration.
    return Icon::Cross;
}

void Disc(UiMesh& mesh, Vector2 centre, float radius, ShapeKind kind, float thickness, const Color& color) {
    Rect r{centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
    mesh.AddShape(r, r, kind, 0.0f, thickness, color);
}

// Triangles all share corner 0, which is right for convex polygons such as ClipToMap returns. Five
// corners give three triangles; fewer than three give none.
void Fan(UiMesh& mesh, const std::vector<Vector2>& polygon, const Color& color) {
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        mesh.AddTriangle(polygon[0], polygon[i], polygon[i + 1], color);
}

}  // namespace

// Needs `up` to be of unit length, or the scale changes. With east up, (1, 0), right is (0, -1),
// south; at 2 pixels per metre a point 10 m east of `world` lands 20 pixels along y from the
// centre.
Vector2 MinimapView::ToScreen(Vector2 groundPoint) const {
    Vector2 d = groundPoint - world;
    Vector2 right{up.y, -up.x};
    return centre + Vector2{Vector2::Dot(d, right), Vector2::Dot(d, up)} * pixelsPerMetre;
}

// The same turn as ToScreen without its offset or scale, giving a unit direction.
Vector2 MinimapView::TurnToScreen(Vector2 groundDirection) const {
    Vector2 right{up.y, -up.x};
    return Normalised({Vector2::Dot(groundDirection, right), Vector2::Dot(groundDirection, up)}, {0, 1});
}

MinimapRenderer::MinimapRenderer() {
    // A map under the thumb must not swallow the touches of the controls around it.
    raycastTarget = false;
}

void MinimapRenderer::AddHighlightedItem(MinimapItem* item) {
    if (!item || IsHighlighted(item)) return;
    highlightedItems.emplace_back(item);
}

void MinimapRenderer::RemoveHighlightedItem(MinimapItem* item) {
    // Also sweeps out references whose item no longer exists.
    std::erase_if(highlightedItems, [item](const Ref<MinimapItem>& i) { return !i || i.get() == item; });
}

bool MinimapRenderer::IsHighlighted(const MinimapItem* item) const {
    return std::any_of(highlightedItems.begin(), highlightedItems.end(),
                       [item](const Ref<MinimapItem>& i) { return i.get() == item; });
}

// Pixels per layout unit: a rectangle 200 units wide covering 400 pixels gives 2. Without a usable
// width it is 1.
float MinimapRenderer::UnitScale() const {
    const RectTransform* rt = rectTransform();
    return rt && rt->size().x != 0.0f ? rt->pixelRect().width / rt->size().x : 1.0f;
}

std::optional<MinimapView> MinimapRenderer::CurrentView() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return std::nullopt;
    Rect px = rt->pixelRect();
    MinimapView view;
    view.centre = px.center();
    // The largest circle that fits, so a rectangle that is not square leaves its longer side
    // partly empty.
    view.radius = std::min(px.width, px.height) * 0.5f;
    if (view.radius <= 0.0f) return std::nullopt;

    float metres = reach;
    const Transform* eye = nullptr;
    // The camera wins over the player as the map's centre, and its orthographic size, when
    // positive, replaces `reach`.
    if (const Camera* cam = minimapCamera.get()) {
        eye = &cam->transform();
        if (cam->orthographicSize > 0.0f) metres = cam->orthographicSize;
    } else if (const SceneObject* p = player.get()) {
        eye = &p->transform();
    }
    if (!eye) return std::nullopt;
    view.world = Ground(eye->position());
    // `metres` reach from centre to rim: 100 pixels for 50 m is 2 pixels per metre. The floor of 1
    // m keeps a zero or negative reach from breaking the division.
    view.pixelsPerMetre = view.radius / std::max(metres, 1.0f);
    if (!fixedNorth) {
        // The player's own facing turns the map when there is one to follow.
        const SceneObject* p = player.get();
        // A player facing straight up or down has no ground direction, so the eye's up takes over.
        view.up = p ? Normalised(Ground(p->transform().forward()), UpOf(*eye)) : UpOf(*eye);
    }
    return view;
}

std::optional<Vector2> MinimapRenderer::MarkPosition(const MinimapItem& item, const MinimapView& view) const {
    if (!item.isActiveAndEnabled()) return std::nullopt;
    Vector2 at = view.ToScreen(item.transform().position());
    Vector2 offset = at - view.centre;
    // A mark stays whole inside the rim: its centre keeps half its size clear of the edge.
    const float inner = std::max(view.radius - iconSize * 0.5f * UnitScale(), 0.0f);
    // With a radius of 100 pixels and a 20-pixel icon, inner is 90: a mark 130 pixels out moves to
    // 90 along the same direction if it clamps, and is left out otherwise.
    if (offset.sqrMagnitude() <= inner * inner) return at;
    if (!item.clampToEdge) return std::nullopt;
    return view.centre + Normalised(offset, {0, 1}) * inner;
}

const Color& MinimapRenderer::AreaColor(MinimapAreaKind kind) const {
    switch (kind) {
        case MinimapAreaKind::Road:
            return palette.road;
        case MinimapAreaKind::Sidewalk:
            return palette.sidewalk;
        case MinimapAreaKind::Lot:
            return palette.lot;
        case MinimapAreaKind::Park:
            return palette.park;
        case MinimapAreaKind::Plaza:
            return palette.plaza;
        case MinimapAreaKind::Building:
            return palette.building;
    }
    return palette.lot;
}

void MinimapRenderer::BuildMesh(UiMesh& mesh) const {
    std::optional<MinimapView> view = CurrentView();
    if (!view) return;
    const float ppu = UnitScale();
    // Goes in first, beneath everything else, and shows wherever no area covers the map.
    Disc(mesh, view->centre, view->radius, ShapeKind::Ellipse, 0.0f, palette.outside);
    DrawAreas(mesh, *view);
    DrawRoute(mesh, *view, ppu);
    DrawRim(mesh, *view, ppu);
    DrawMarks(mesh, *view, ppu);
    DrawArrow(mesh, *view, ppu);
}

void MinimapRenderer::DrawAreas(UiMesh& mesh, const MinimapView& view) const {
    if (!map) return;
    const float reachMetres = view.radius / view.pixelsPerMetre;
    std::array<Vector2, 4> corners;
    for (const MinimapArea& a : map->areas) {
        // Most of the city is out of reach: a box test in metres skips it before any turning.
        Vector2 nearest{std::clamp(view.world.x, a.min.x, a.max.x), std::clamp(view.world.y, a.min.y, a.max.y)};
        // Measures to the area's nearest point. With a reach of 50 m around (0, 0), an area from
        // (40, 40) to (60, 60) is skipped: its nearest corner is about 56.6 m away.
        if ((nearest - view.world).sqrMagnitude() >= reachMetres * reachMetres) continue;
        // Counter-clockwise, as ClipToMap requires; ToScreen only turns, scales evenly and shifts,
        // so the order survives.
        corners = {view.ToScreen(a.min), view.ToScreen(Vector2{a.max.x, a.min.y}), view.ToScreen(a.max),
                   view.ToScreen(Vector2{a.min.x, a.max.y})};
        // Both buffers are reused from area to area to save allocations. A piece clipped away
        // leaves clipped_ empty and Fan then adds nothing.
        ClipToMap(corners, view.centre, view.radius, clipped_, scratch_);
        Fan(mesh, clipped_, AreaColor(a.kind));
    }
}

void MinimapRenderer::DrawRoute(UiMesh& mesh, const MinimapView& view, float ppu) const {
    const RouteFinder* finder = route.get();
    if (!finder || !finder->showing()) return;
    const std::vector<Vector2>& points = finder->route();
    if (points.size() < 2) return;
    const float half = routeWidth * ppu * 0.5f;
    // Pulled in by half the route's width, so that the ribbon's sides stay within the rim as well
    // as its middle line.
    const float limit = std::max(view.radius - half, 0.0f);
    const Color& c = palette.route;
    Vector2 a = view.ToScreen(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vector2 b = view.ToScreen(points[i]);
        // The part of the leg inside the map, from solving |a + t (b - a) - centre| = limit.
        Vector2 d = b - a;
        Vector2 f = a - view.centre;
        float qa = d.sqrMagnitude();
        float qb = 2.0f * Vector2::Dot(f, d);
        float qc = f.sqrMagnitude() - limit * limit;
        // For a leg from (-100, 0) to (100, 0) around the origin with limit 50, qa is 40000, qb is
        // -40000 and qc is 7500, so disc is 4e8 and root 20000. That gives t0 = 0.25 and t1 =
        // 0.75, the stretch from x = -50 to x = 50.
        float disc = qb * qb - 4.0f * qa * qc;
        // Skips legs too short to divide by, and legs whose line misses or just touches the
        // circle.
        if (qa > 1e-6f && disc > 0.0f) {
            float root = std::sqrt(disc);
            float t0 = std::max((-qb - root) / (2.0f * qa), 0.0f);
            float t1 = std::min((-qb + root) / (2.0f * qa), 1.0f);
            // Fails when the line meets the circle only before `a` or beyond `b`, once t0 and t1
            // are held to the leg.
            if (t0 < t1) {
                Vector2 p = a + d * t0, q = a + d * t1;
                Vector2 side = Normalised({-d.y, d.x}, {0, 1}) * half;
                mesh.AddTriangle(p - side, q - side, q + side, c);
                mesh.AddTriangle(p - side, q + side, p + side, c);
                // Round joints keep the corners of the route from showing notches.
                if (t1 >= 1.0f && i + 1 < points.size()) Disc(mesh, q, half, ShapeKind::Ellipse, 0.0f, c);
            }
        }
        // Runs for undrawn legs too, since the next leg starts where this one ends.
        a = b;
    }
}

void MinimapRenderer::DrawRim(UiMesh& mesh, const MinimapView& view, float ppu) const {
    const float thickness = rimWidth * ppu;
    Disc(mesh, view.centre, view.radius, ShapeKind::Ring, thickness, palette.rim);
    // North's notch on the rim, so a turning map still says where north is.
    Vector2 north = view.TurnToScreen({0, 1});
    Vector2 side{-north.y, north.x};
    // The notch points inward. With a 4-pixel rim and a radius of 100, its tip is 90 pixels from
    // the centre and its base reaches 6.4 pixels to either side.
    Vector2 tip = view.centre + north * (view.radius - thickness * 2.5f);
    Vector2 base = view.centre + north * view.radius;
    mesh.AddTriangle(tip, base + side * thickness * 1.6f, base - side * thickness * 1.6f, palette.north);
}

void MinimapRenderer::DrawMarks(UiMesh& mesh, const MinimapView& view, float ppu) const {
    const float radius = iconSize * ppu * 0.5f;
    for (const Ref<MinimapItem>& ref : highlightedItems) {
        const MinimapItem* item = ref.get();
        // A destroyed item leaves an empty reference, which is passed over here and removed by a
        // later RemoveHighlightedItem.
        if (!item) continue;
        std::optional<Vector2> at = MarkPosition(*item, view);
        if (!at) continue;
        Disc(mesh, *at, radius, ShapeKind::Ellipse, 0.0f, item->color);
        Disc(mesh, *at, radius, ShapeKind::Ring, std::max(radius * 0.14f, 1.0f), palette.rim);
        // The icon's square is centred on the mark. Its half-diagonal is about 0.78 of the radius,
        // so the square fits inside the disc.
        const float s = radius * 1.1f;
        Vector2 origin = *at - Vector2{s * 0.5f, s * 0.5f};
        for (const auto& poly : IconPolygons(IconOf(item->icon))) {
            auto p = [&](Vector2 v) { return origin + v * s; };
            for (std::size_t i = 1; i + 1 < poly.size(); ++i)
                mesh.AddTriangle(p(poly[0]), p(poly[i]), p(poly[i + 1]), palette.rim);
        }
    }
}

void MinimapRenderer::DrawArrow(UiMesh& mesh, const MinimapView& view, float ppu) const {
    const SceneObject* p = player.get();
    if (!p) return;
    Vector2 at = view.ToScreen(p->transform().position());
    if ((at - view.centre).sqrMagnitude() > view.radius * view.radius) return;
    Vector2 dir = view.TurnToScreen(Ground(p->transform().forward()));
    Vector2 side{-dir.y, dir.x};
    // The back is notched, so the shape is split from tip to notch into two triangles. At size 20
    // the tip is 11 pixels ahead, the notch 4 behind, and the rear corners 9 behind and 8 to each
    // side.
    auto arrow = [&](float size, const Color& c) {
        Vector2 tip = at + dir * size * 0.55f;
        Vector2 notch = at - dir * size * 0.2f;
        Vector2 left = at - dir * size * 0.45f + side * size * 0.4f;
        Vector2 right = at - dir * size * 0.45f - side * size * 0.4f;
        mesh.AddTriangle(tip, left, notch, c);
        mesh.AddTriangle(tip, notch, right, c);
    };
    // A dark outline keeps the arrow readable over a light road.
    arrow(arrowSize * ppu * 1.3f, palette.rim);
    arrow(arrowSize * ppu, palette.arrow);
}

}  // namespace rp
