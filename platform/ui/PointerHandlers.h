#pragma once

#include "platform/ui/PointerEventData.h"

namespace rp {

// A component receives pointer events by inheriting the matching interface. The event goes to the
// first component with that interface on the topmost hit graphic's object or its ancestors, so a
// button's label passes its touches to the button.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Goes to the object that took the press, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Pressed and released over the same object.
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IPointerMoveHandler {
public:
    virtual ~IPointerMoveHandler() = default;
    /// Every move of a pointer pressed on this object, from the first pixel; for controls such
    /// as a stick that must follow a thumb without waiting for the drag threshold.
    virtual void OnPointerMove(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Every move of a pointer pressed on this object, once it has moved past the drag threshold.
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace rp
