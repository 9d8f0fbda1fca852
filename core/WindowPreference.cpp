/*
 * Keeps the window's size and full-screen flag in the preference store, with the same size limits
 * on reading and writing. Width and height stand or fall together; the flag is handled separately.
 */
#include "core/WindowPreference.h"

#include "core/PreferenceKeys.h"
#include "platform/app/Engine.h"

namespace rp {

StoredWindow WindowPreference::Load(const StoredWindow& fallback) {
    PreferenceStore& store = Engine::Current().prefs();
    StoredWindow w = fallback;
    const int width = store.GetInt(PrefKey::WindowWidth, 0);
    const int height = store.GetInt(PrefKey::WindowHeight, 0);
    // A stored 1920 by 100 fails on height, so both numbers come from the fallback.
    if (width >= kMinWidth && width <= kMaxWidth && height >= kMinHeight && height <= kMaxHeight) {
        w.width = width;
        w.height = height;
    }
    w.fullscreen = store.GetInt(PrefKey::Fullscreen, fallback.fullscreen ? 1 : 0) == 1;
    return w;
}

void WindowPreference::Store(const StoredWindow& window) {
    PreferenceStore& store = Engine::Current().prefs();
    auto write = [&store](std::string_view key, int value) {
        // The default value + 1 differs from value, so an entry that yields no number counts as
        // changed.
        if (!store.HasKey(key) || store.GetInt(key, value + 1) != value) store.SetInt(key, value);
    };
    if (window.width >= kMinWidth && window.width <= kMaxWidth && window.height >= kMinHeight &&
        window.height <= kMaxHeight) {
        write(PrefKey::WindowWidth, window.width);
        write(PrefKey::WindowHeight, window.height);
    }
    write(PrefKey::Fullscreen, window.fullscreen ? 1 : 0);
}

}  // namespace rp
