#include "platform/input/SwipeArea.h"

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rp {

void SwipeArea::OnDrag(const PointerEventData& e) {
    Engine* engine = Engine::TryCurrent();
    InputSystem* input = engine ? engine->GetService<InputSystem>() : nullptr;
    if (!input) return;
    // Canvas units, so a swipe across the same share of the screen turns as far on any display.
    Vector2 d = e.delta;
    const RectTransform* rt = GetComponent<RectTransform>();
    if (const Canvas* c = rt ? rt->canvas() : nullptr) d = d / c->scaleFactor();
    float k = input->settings().swipeSensitivity;
    input->AddVirtualAxisDelta(horizontalAxis, d.x * k);
    input->AddVirtualAxisDelta(verticalAxis, d.y * k);
}

}  // namespace rp
