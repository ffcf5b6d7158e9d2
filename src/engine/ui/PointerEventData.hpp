#pragma once

#include "engine/math/Math.hpp"

namespace engine {

// What a widget learns about the pointer that reached it. Positions are screen points in pixels.
struct PointerEventData {
    int pointerId = 0;  // Input::kMousePointerId for the mouse, the finger id for a touch
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};  // where this press began
    Vector2 delta{0.0f};          // movement since the pointer's previous change
};

// Interfaces a component implements (next to its Behaviour base) to hear about pointers. The event system
// finds them on the pressed widget or its nearest parent that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// The release of a press that began on this widget, wherever the pointer is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and release on the same widget.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

// Each movement of a press that began on this widget, wherever the pointer is now.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
