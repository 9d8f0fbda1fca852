#pragma once

namespace rp {

/// Whether a minimap highlight is added or removed.
enum class HighlightModificationType { Add = 0, Remove = 1 };

}  // namespace rp
