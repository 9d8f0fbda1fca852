#pragma once

#include <array>
#include <cstdint>

#include "platform/input/KeyCode.h"

namespace rp {

/// Held keys and this frame's presses and releases. Several sources may hold one key at once
/// (the keyboard and an on-screen button both holding Space); it is released when the last lets go.
class KeyTable {
public:
    enum Source : std::uint8_t {
        Keyboard = 1 << 0,
        Mouse = 1 << 1,
        Injected = 1 << 2,
        OnScreen = 1 << 3,
        Gamepad = 1 << 4,
    };

    /// Clears the presses and releases of the last frame.
    void BeginFrame();
    void Set(KeyCode key, Source source, bool held);
    /// Lets go of every key of `source` (focus lost, a widget disabled).
    void ReleaseAll(std::uint8_t sources = 0xFF);

    bool held(KeyCode key) const { return mask_[Index(key)] != 0; }
    bool pressed(KeyCode key) const { return down_[Index(key)]; }
    bool released(KeyCode key) const { return up_[Index(key)]; }

private:
    static std::size_t Index(KeyCode key) {
        int i = static_cast<int>(key);
        return i > 0 && i < kKeyCodeCount ? static_cast<std::size_t>(i) : 0;
    }
    std::array<std::uint8_t, kKeyCodeCount> mask_{};
    std::array<bool, kKeyCodeCount> down_{};
    std::array<bool, kKeyCodeCount> up_{};
};

}  // namespace rp
