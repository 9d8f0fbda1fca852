#pragma once

namespace rp {

/// The player getting into (Enter) or out of (Exit) a vehicle.
enum class InteractionType { Enter = 0, Exit = 1 };

}  // namespace rp
