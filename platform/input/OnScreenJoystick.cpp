/*
 * Turns one finger's offset from the stick's centre into two virtual axes and a knob position. The
 * first finger down owns the stick until it lifts or the component is disabled; both endings
 * publish zeros, because a virtual axis keeps its value until set again.
 */
#include "platform/input/OnScreenJoystick.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rp {

void OnScreenJoystick::OnPointerDown(const PointerEventData& e) {
    // A second finger on the stick does not take it from the first.
    if (held_) return;
    held_ = true;
    pointer_ = e.pointerId;
    Follow(e.position);
}

void OnScreenJoystick::OnPointerMove(const PointerEventData& e) {
    if (held_ && e.pointerId == pointer_) Follow(e.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& e) {
    if (!held_ || e.pointerId != pointer_) return;
    held_ = false;
    Publish({}, {});
}

void OnScreenJoystick::OnDisable() {
    // Hidden with the thumb on it (the HUD switching state): the player must not keep walking.
    held_ = false;
    Publish({}, {});
}

void OnScreenJoystick::Follow(Vector2 screenPixels) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect px = rt->pixelRect();
    // The floor of 1 pixel keeps the division below valid for an empty rect.
    float radius = std::max(std::min(px.width, px.height) * 0.5f, 1.0f);
    Vector2 v = (screenPixels - px.center()) / radius;
    // Clamps to the rim: with radius 50, a finger 100 pixels right gives (2, 0), then (1, 0) and a
    // 50-pixel knob offset, or 25 units at scale factor 2.
    if (v.magnitude() > 1.0f) v = v.normalized();
    Vector2 knobUnits = v * radius;
    if (const Canvas* c = rt->canvas()) knobUnits = knobUnits / c->scaleFactor();
    // Applied after the knob offset is computed, so the knob still follows the finger while the
    // axes read zero.
    if (v.magnitude() < deadZone) v = {};
    Publish(v, knobUnits);
}

void OnScreenJoystick::Publish(Vector2 v, Vector2 knobOffsetUnits) {
    value_ = v;
    if (RectTransform* k = knob.get()) k->SetAnchoredPosition(knobOffsetUnits);
    Engine* engine = Engine::TryCurrent();
    InputSystem* input = engine ? engine->GetService<InputSystem>() : nullptr;
    if (!input) return;
    input->SetVirtualAxis(horizontalAxis, v.x);
    input->SetVirtualAxis(verticalAxis, v.y);
}

}  // namespace rp
