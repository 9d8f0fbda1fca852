#pragma once

#include <vector>

#include "packages/minimap/StreetNetwork.h"
#include "platform/math/Vector2.h"

namespace rp {

/// What a piece of the map shows; the renderer's palette gives each its colour.
enum class MinimapAreaKind { Road, Sidewalk, Lot, Park, Plaza, Building };

/// A rectangle of ground seen from above, in metres (x east, y north).
struct MinimapArea {
    MinimapAreaKind kind = MinimapAreaKind::Road;
    Vector2 min;
    Vector2 max;
};

/// Everything the minimap draws of the city itself, made once from its layout: the areas in
/// drawing order (later ones on top) and the streets routes follow.
struct MinimapMap {
    std::vector<MinimapArea> areas;
    StreetNetwork streets;
};

}  // namespace rp
