#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "packages/minimap/MinimapMap.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"

namespace rp {

class Camera;
class MinimapItem;
class RouteFinder;
class SceneObject;

/// Colours of the map; linear RGB like the rest of the HUD.
struct MinimapPalette {
    Color outside{0.07f, 0.08f, 0.11f, 0.92f};  ///< beyond the city's edge
    Color road{0.42f, 0.44f, 0.48f};
    Color sidewalk{0.30f, 0.31f, 0.34f};
    Color lot{0.20f, 0.21f, 0.24f};
    Color park{0.16f, 0.40f, 0.18f};
    Color plaza{0.38f, 0.34f, 0.27f};
    Color building{0.12f, 0.13f, 0.17f};
    Color route{0.25f, 0.75f, 1.0f};
    Color rim{0.02f, 0.02f, 0.03f, 0.9f};
    Color north{0.9f, 0.2f, 0.15f};
    Color arrow{1.0f, 1.0f, 1.0f};
};

/// How the map sits on the screen this frame: the world point at its centre, which way is up,
/// and the scale. Screen points are pixels from the bottom-left corner.
struct MinimapView {
    Vector2 centre;       ///< pixels
    float radius = 0.0f;  ///< pixels
    Vector2 world;        ///< metres (x, z) under the centre
    Vector2 up{0, 1};     ///< the world direction (x, z) drawn straight up
    float pixelsPerMetre = 1.0f;

    /// The screen point of a world point, however far away it is.
    Vector2 ToScreen(const Vector3& p) const { return ToScreen(Vector2{p.x, p.z}); }
    Vector2 ToScreen(Vector2 groundPoint) const;
    /// A ground direction (x, z) turned as the map is turned, in screen space, unit length.
    Vector2 TurnToScreen(Vector2 groundDirection) const;
};

/// The round minimap in a corner of the HUD: the city from its own layout around the minimap
/// camera, the route, the highlighted items and the player's arrow, all batched into its
/// canvas's one draw.
class MinimapRenderer : public Graphic {
public:
    MinimapRenderer();

    /// Above the player; the map centres on it and turns with it unless north is fixed. Its
    /// orthographic size is the map's reach.
    Ref<Camera> minimapCamera;
    std::vector<Ref<MinimapItem>> highlightedItems;
    std::shared_ptr<const MinimapMap> map;
    /// The route drawn while it shows.
    Ref<RouteFinder> route;
    /// Whose arrow the map shows; also the map's centre while there is no camera.
    Ref<SceneObject> player;
    /// North stays up and the arrow turns, instead of the map turning with the player.
    bool fixedNorth = false;
    /// Metres from the centre to the rim when there is no camera to give its own.
    float reach = 110.0f;
    float iconSize = 40.0f;   ///< canvas units, a mark's diameter
    float routeWidth = 8.0f;  ///< canvas units
    float arrowSize = 34.0f;  ///< canvas units
    float rimWidth = 6.0f;    ///< canvas units
    MinimapPalette palette;

    /// Adds `item` once; a second add of the same item changes nothing.
    void AddHighlightedItem(MinimapItem* item);
    void RemoveHighlightedItem(MinimapItem* item);
    bool IsHighlighted(const MinimapItem* item) const;

    /// This frame's view, or nothing without a rect or anything to centre on.
    std::optional<MinimapView> CurrentView() const;
    /// Where `item`'s mark is drawn in `view`: at its place, or on the rim pointing its way when
    /// it lies beyond the map's reach; nothing when it is out of reach and not kept at the rim,
    /// or its object is inactive.
    std::optional<Vector2> MarkPosition(const MinimapItem& item, const MinimapView& view) const;

    void BuildMesh(UiMesh& mesh) const override;

private:
    /// Pixels per canvas unit of this widget.
    float UnitScale() const;
    void DrawAreas(UiMesh& mesh, const MinimapView& view) const;
    void DrawRoute(UiMesh& mesh, const MinimapView& view, float pixelsPerUnit) const;
    void DrawMarks(UiMesh& mesh, const MinimapView& view, float pixelsPerUnit) const;
    void DrawArrow(UiMesh& mesh, const MinimapView& view, float pixelsPerUnit) const;
    void DrawRim(UiMesh& mesh, const MinimapView& view, float pixelsPerUnit) const;
    const Color& AreaColor(MinimapAreaKind kind) const;
    /// Scratch for clipping, kept so a frame's map allocates nothing once warmed up.
    mutable std::vector<Vector2> clipped_;
    mutable std::vector<Vector2> scratch_;
};

}  // namespace rp
