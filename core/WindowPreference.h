#pragma once

#include <optional>

namespace rp {

/// The window as the player last left it, kept between runs.
struct StoredWindow {
    int width = 1280;  ///< pixels, while windowed
    int height = 720;
    bool fullscreen = false;
};

namespace WindowPreference {

/// The sizes a desktop window may have; the command line holds to the same.
inline constexpr int kMinWidth = 320, kMinHeight = 240, kMaxWidth = 7680, kMaxHeight = 4320;

/// What the store holds, with `fallback` for what it does not: the first run, or a size outside
/// the range above (a store edited by hand).
StoredWindow Load(const StoredWindow& fallback);
/// Writes only what changed, so a window that keeps its size costs no write a frame.
void Store(const StoredWindow& window);

}  // namespace WindowPreference
}  // namespace rp
