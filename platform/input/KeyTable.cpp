/*
 * Keeps one bit per source for each key and derives one-frame presses and releases from changes of
 * that mask.
 */
#include "platform/input/KeyTable.h"

namespace rp {

void KeyTable::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
}

void KeyTable::Set(KeyCode key, Source source, bool held) {
    std::size_t i = Index(key);
    if (i == 0) return;
    std::uint8_t before = mask_[i];
    mask_[i] = held ? static_cast<std::uint8_t>(before | source) : static_cast<std::uint8_t>(before & ~source);
    // Only leaving or reaching zero is an edge: Keyboard (1) joined by OnScreen (8) gives 9 and no
    // second press.
    if (before == 0 && mask_[i] != 0) down_[i] = true;
    if (before != 0 && mask_[i] == 0) up_[i] = true;
}

void KeyTable::ReleaseAll(std::uint8_t sources) {
    for (int k = 1; k < kKeyCodeCount; ++k) {
        for (std::uint8_t bit = 1; bit != 0 && bit <= Gamepad; bit = static_cast<std::uint8_t>(bit << 1)) {
            if (sources & bit) Set(static_cast<KeyCode>(k), static_cast<Source>(bit), false);
        }
    }
}

}  // namespace rp
