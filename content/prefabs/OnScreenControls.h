#pragma once

namespace rp {

class Transform;

/// The on-screen controls of play on foot, over the whole of `canvas`: a look area behind
/// everything, the movement stick in the bottom-left corner, and jump, sprint and fire buttons
/// in the bottom-right one. They feed the touch-controls layer like keys and axes.
void BuildOnScreenControls(Transform& canvas);

}  // namespace rp
