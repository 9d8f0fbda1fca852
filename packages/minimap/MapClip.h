#pragma once

#include <span>
#include <vector>

#include "platform/math/Vector2.h"

namespace rp {

/// The part of convex polygon `polygon` (counter-clockwise) inside the round map of `radius`
/// around `centre`, into `out` (cleared first). The rim is a regular polygon of `kRimSides`
/// sides drawn inside the circle, fine enough at HUD sizes that the ring over it hides the
/// facets. Empty when the polygon lies wholly outside. `scratch` is working room, kept by the
/// caller so that a frame's map allocates nothing once warmed up.
void ClipToMap(std::span<const Vector2> polygon, Vector2 centre, float radius, std::vector<Vector2>& out,
               std::vector<Vector2>& scratch);

inline constexpr int kRimSides = 64;

}  // namespace rp
