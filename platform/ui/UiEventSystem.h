#pragma once

#include <map>

#include "platform/app/EngineService.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace rp {

class Component;
class Graphic;
class SceneObject;

/// Sends pointer presses, releases, clicks and drags to the widgets under them. The input service
/// feeds it from the mouse, touches and injected input; tests may call it directly.
class UiEventSystem : public EngineService {
public:
    /// Pixels a pressed pointer must travel before it counts as a drag.
    float dragThreshold = 8.0f;

    /// The topmost graphic that takes pointers at `screenPixels`, or nullptr.
    Graphic* Raycast(Vector2 screenPixels) const;

    void PointerDown(int pointerId, Vector2 screenPixels);
    void PointerMove(int pointerId, Vector2 screenPixels);
    void PointerUp(int pointerId, Vector2 screenPixels);
    /// Lets go of every pointer without clicks, as when the window loses focus mid-press.
    void CancelAll();

    /// Whether pointer `pointerId` is held and went down over a widget; the game's own touch
    /// look ignores such presses.
    bool IsPressOnWidget(int pointerId) const;

private:
    struct Pointer {
        PointerEventData data;
        Ref<SceneObject> pressedObject;  // the hit object, for click matching
        Ref<Component> down;
        Ref<Component> click;
        Ref<Component> drag;
        Ref<Component> move;
        bool overWidget = false;
    };
    void Release(const Pointer& ptr, bool mayClick);
    std::map<int, Pointer> pointers_;
};

}  // namespace rp
