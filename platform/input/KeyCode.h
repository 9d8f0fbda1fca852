#pragma once

#include <optional>
#include <string_view>

namespace rp {

/// Keys and buttons the game can ask about. Mouse buttons are keys too, so an on-screen fire
/// button can report the primary mouse button.
enum class KeyCode : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The key's name as scripts write it ("Space", "LeftShift", "W", "Mouse0").
std::string_view KeyCodeName(KeyCode key);
/// The key for a name, ignoring case; nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace rp
