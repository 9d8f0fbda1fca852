#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Button;

/// A menu's buttons for the keyboard and the gamepad, where a pointer is not at hand: up and
/// down (arrows, W and S, the pad's cross) move the choice, shown a little larger, and Return or
/// Space (the pad's A) presses it. Each opening starts on the first button, and a key already
/// going down on the frame the menu opens (the jump that met death) presses nothing.
class MenuKeys : public Component {
public:
    static constexpr float kChosenScale = 1.1f;

    std::vector<Ref<Button>> buttons;
    int chosen = 0;

    void OnEnable() override;
    void Update() override;

private:
    void Show();
    std::int64_t openedFrame_ = -1;
};

}  // namespace rp
