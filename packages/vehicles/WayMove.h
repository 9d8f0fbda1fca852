#pragma once

namespace rp {

/// Which side of its street a traffic car keeps to.
enum class WayMove { Center = 1, Right = 2, Left = 3 };

}  // namespace rp
