/*
 * Routes each pointer from press to release. A press raycasts once and stores the handlers found
 * at or above the hit graphic; moves go to those components wherever the pointer travels, and a
 * release raycasts again to decide on a click. Handlers may disable widgets or call back in, so
 * stored references are checked again before use.
 */
#include "platform/ui/UiEventSystem.h"

#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace rp {

namespace {

// The first running component with interface I on `object` or above it.
template <class I>
Component* FindHandler(SceneObject* object) {
    // Starts at the object itself, so the nearest handler wins and a press on a button's label
    // reaches the button above it.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

template <class I>
I* Live(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

}  // namespace

Graphic* UiEventSystem::Raycast(Vector2 screenPixels) const {
    std::vector<Canvas*> canvases = Canvas::ActiveInDrawOrder();
    // Both lists are in draw order, so reading them backwards meets what is drawn on top first.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Graphic*> graphics = (*c)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || !CanvasGroup::BlocksRaycastsOf(graphic->gameObject())) continue;
            if (graphic->HitTest(screenPixels)) return graphic;
        }
    }
    return nullptr;
}

void UiEventSystem::PointerDown(int pointerId, Vector2 p) {
    // A press of a pointer that is already down means its release was lost (a dropped event):
    // let go of what it held without a click, so no button stays held and none fires by itself.
    if (auto held = pointers_.find(pointerId); held != pointers_.end()) {
        Pointer lost = held->second;
        pointers_.erase(held);
        Release(lost, false);
    }
    Pointer ptr;
    ptr.data.pointerId = pointerId;
    ptr.data.position = p;
    ptr.data.pressPosition = p;
    Graphic* hit = Raycast(p);
    SceneObject* object = hit ? &hit->gameObject() : nullptr;
    ptr.overWidget = hit != nullptr;
    ptr.pressedObject = object;
    // Each kind of handler is searched on its own: a button in a list can take the click while the
    // list above it takes the drag.
    ptr.down = FindHandler<IPointerDownHandler>(object);
    ptr.click = FindHandler<IPointerClickHandler>(object);
    ptr.drag = FindHandler<IDragHandler>(object);
    ptr.move = FindHandler<IPointerMoveHandler>(object);
    Pointer& stored = pointers_[pointerId] = ptr;
    if (auto* h = Live<IPointerDownHandler>(stored.down)) h->OnPointerDown(stored.data);
}

void UiEventSystem::PointerMove(int pointerId, Vector2 p) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer& ptr = it->second;
    ptr.data.delta = p - ptr.data.position;
    ptr.data.position = p;
    if (auto* m = Live<IPointerMoveHandler>(ptr.move)) m->OnPointerMove(ptr.data);
    // The move handler may have cancelled every pointer.
    it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Measured from the press point, so slow travel adds up: with the threshold at 8, a press at
    // (100, 100) moved to (103, 104) has gone 5 and is no drag; at (106, 108) it has gone 10 and
    // is one. The flag then stays set until release.
    if (!ptr.data.dragging && (p - ptr.data.pressPosition).magnitude() >= dragThreshold) {
        ptr.data.dragging = true;
        if (Component* c = ptr.drag.get(); c && c->isActiveAndEnabled()) {
            if (auto* b = dynamic_cast<IBeginDragHandler*>(c)) b->OnBeginDrag(ptr.data);
        }
    }
    if (!ptr.data.dragging) return;
    if (auto* h = Live<IDragHandler>(ptr.drag)) h->OnDrag(ptr.data);
}

void UiEventSystem::PointerUp(int pointerId, Vector2 p) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so a CancelAll from inside a handler cannot
    // release this pointer twice.
    Pointer ptr = it->second;
    pointers_.erase(it);
    ptr.data.delta = p - ptr.data.position;
    ptr.data.position = p;
    Release(ptr, true);
}

void UiEventSystem::Release(const Pointer& ptr, bool mayClick) {
    if (auto* h = Live<IPointerUpHandler>(ptr.down)) h->OnPointerUp(ptr.data);
    if (mayClick && ptr.click) {
        // The same click handler must be found again, not the same graphic: pressing a button's
        // label and letting go on its background still clicks. The raycast follows OnPointerUp, so
        // it sees what that handler changed.
        Graphic* hit = Raycast(ptr.data.position);
        Component* clickHere = FindHandler<IPointerClickHandler>(hit ? &hit->gameObject() : nullptr);
        if (clickHere == ptr.click.get()) {
            if (auto* h = Live<IPointerClickHandler>(ptr.click)) h->OnPointerClick(ptr.data);
        }
    }
    if (ptr.data.dragging) {
        if (Component* c = ptr.drag.get(); c && c->isActiveAndEnabled()) {
            if (auto* e = dynamic_cast<IEndDragHandler*>(c)) e->OnEndDrag(ptr.data);
        }
    }
}

void UiEventSystem::CancelAll() {
    std::map<int, Pointer> all;
    // The swap empties the map first, so handlers may press or cancel pointers without disturbing
    // the loop.
    all.swap(pointers_);
    for (const auto& [id, ptr] : all) Release(ptr, false);
}

bool UiEventSystem::IsPressOnWidget(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.overWidget;
}

}  // namespace rp
