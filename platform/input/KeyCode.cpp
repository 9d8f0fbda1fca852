/*
 * Maps key codes to their script names and back through one table, indexed by the enum's value one
 * way and searched from the front the other way.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace rp {

namespace {

// The position is the code, so entries must keep KeyCode's order: KeyCode::B is 2 and kNames[2] is
// "B". A key inserted in the enum but not here shifts the name of each key after it.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "Alpha0",
    "Alpha1",      "Alpha2",
    "Alpha3",      "Alpha4",
    "Alpha5",      "Alpha6",
    "Alpha7",      "Alpha8",
    "Alpha9",      "Space",
    "Return",      "Escape",
    "Backspace",   "Tab",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "UpArrow",     "DownArrow",
    "LeftArrow",   "RightArrow",
    "F1",          "F2",
    "F3",          "F4",
    "F5",          "F6",
    "F7",          "F8",
    "F9",          "F10",
    "F11",         "F12",
    "Mouse0",      "Mouse1",
    "Mouse2",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower needs a value that fits unsigned char, and a plain char may be negative, hence
        // the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    // Codes outside the table, Count included, read as "None" rather than indexing past its end.
    return i >= 0 && i < kKeyCodeCount ? kNames[static_cast<std::size_t>(i)] : "None";
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1, so the name "None" gives nullopt just like an unknown one.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (EqualsIgnoreCase(kNames[static_cast<std::size_t>(i)], name)) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace rp
