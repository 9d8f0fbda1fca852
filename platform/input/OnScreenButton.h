#pragma once

#include <set>

#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace rp {

/// A touch-controls button that holds a key while a finger is on it: sprint reports LeftShift,
/// jump Space, fire Mouse0, so the game reads touches and keyboards alike.
class OnScreenButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    OnScreenButton() { receivesFrameCalls_ = false; }
    explicit OnScreenButton(KeyCode k) : OnScreenButton() { key = k; }

    KeyCode key = KeyCode::Space;
    bool held() const { return !fingers_.empty(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    void Report(bool down);
    std::set<int> fingers_;  // the key is held while any finger is on the button
};

}  // namespace rp
