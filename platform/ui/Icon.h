#pragma once

#include <vector>

#include "platform/math/Vector2.h"

namespace rp {

/// Small symbols drawn from paths, so the HUD needs no image files.
enum class Icon {
    Play,
    Pause,
    Cross,
    Plus,
    Check,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    /// A clenched fist seen from the front: bare hands on the weapon wheel.
    Fist,
    // Guns seen from the side, muzzle to the right: the HUD's weapon icon for each kind of gun.
    Pistol,
    Rifle,
    Shotgun,
    HeavyGun,
};

/// The icon as convex polygons, counter-clockwise, in a unit square (0,0 bottom-left).
std::vector<std::vector<Vector2>> IconPolygons(Icon icon);

/// Whether unit-square point `p` lies in one of the icon's polygons.
bool IconContains(Icon icon, Vector2 p);

}  // namespace rp
