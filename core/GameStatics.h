#pragma once

namespace rp {

/// Returns every static of the game (event lists, registries, singleton instances) to its state
/// at process start. The test fixture calls it before each test.
void ResetGameStatics();

}  // namespace rp
