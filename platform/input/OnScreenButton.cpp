/*
 * Tracks the fingers on a button and reports its key only when the first lands or the last leaves.
 */
#include "platform/input/OnScreenButton.h"

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"

namespace rp {

void OnScreenButton::OnPointerDown(const PointerEventData& e) {
    bool was = held();
    fingers_.insert(e.pointerId);
    if (!was) Report(true);
}

void OnScreenButton::OnPointerUp(const PointerEventData& e) {
    // A finger not in the set erases nothing, so an up arriving after OnDisable cannot report a
    // second release.
    if (fingers_.erase(e.pointerId) > 0 && !held()) Report(false);
}

void OnScreenButton::OnDisable() {
    if (!held()) return;
    fingers_.clear();
    Report(false);
}

void OnScreenButton::Report(bool down) {
    Engine* engine = Engine::TryCurrent();
    if (InputSystem* input = engine ? engine->GetService<InputSystem>() : nullptr) input->SetVirtualKey(key, down);
}

}  // namespace rp
