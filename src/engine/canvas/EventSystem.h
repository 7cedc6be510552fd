#pragma once

#include "engine/canvas/Pointer.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {

// Turns the pointer into presses, clicks, drags and wheel events on the canvases. Without an enabled one the interface
// takes no input; disabling it cancels the press under way. Of several, the one enabled last does the work.
class EventSystem : public Component {
public:
    // Pixels that a press must travel to become a drag.
    int DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(int pixels) { _dragThreshold = pixels; }

    bool IsPointerOverInterface() const;
    bool IsOverInterface(Vec2 screenPoint) const;

    // Called by the canvas system in the frame's input phase.
    void RoutePointer();

private:
    void OnEnable() override;
    void OnDisable() override;

    void BeginPress();
    void ContinuePress();
    void EndPress(bool mayClick);
    void TurnWheel(float notches);

    int _dragThreshold = 10;
    DESCRIBE(EventSystem, Component, _dragThreshold);

    PointerEvent _event;
    Handle<SceneObject> _hit; // until the press ends or passes the drag threshold
    Handle<SceneObject> _pressed;
    Handle<SceneObject> _dragged;
};

} // namespace ember::inline engine
