#pragma once

#include "engine/Math.h"

namespace ember::inline engine {

// A pointer event starts at the topmost graphic that was hit and rises to the first object with a handler for it.
// All the enabled handlers of that object get it. Only the primary button, or the first finger, makes events.
struct PointerEvent {
    Vec2 position{0}; // pixels from the bottom-left corner
    Vec2 pressPosition{0};
    float wheel = 0; // notches, positive away from the player
    bool dragging = false;
};

class IPressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    // Follows every OnPointerDown, also when the press turns into a drag or is cancelled.
    virtual void OnPointerUp(const PointerEvent&) {}
    // The press ended over the object on which it began, and was no drag.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~IPressHandler() = default;
};

class IDragHandler {
public:
    // Asked once the pointer has passed the drag threshold. False leaves the drag to the objects above.
    virtual bool WantsDrag(const PointerEvent&) { return true; }
    // A press began that may become a drag.
    virtual void OnGrab() {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    // Every frame of the drag, moved or not.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

class IWheelHandler {
public:
    virtual void OnWheel(const PointerEvent& event) = 0;

protected:
    ~IWheelHandler() = default;
};

} // namespace ember::inline engine
