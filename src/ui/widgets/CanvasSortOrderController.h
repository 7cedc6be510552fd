#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Canvas;
}

namespace ember::ui {

// Keeps its object's canvas at the order of the controller above plus its own, so that moving one controller moves
// every canvas below it. A change shows within a frame.
class CanvasSortOrderController : public Component {
public:
    Canvas& GetCanvas();

    int GetOrder() const { return _root ? _order : ParentOrder() + _order; }
    int ParentOrder() const { return _parent ? _parent->GetOrder() : 0; }
    void SetOrder(int order) { _order = order; }

    // Looks again for the controller above, as is needed after a move in the hierarchy.
    void ResetParent();
    void UpdateOrder();

private:
    void OnCreated() override { ResetParent(); }
    void OnStart() override { UpdateOrder(); }
    void OnLateUpdate() override { UpdateOrder(); }

    bool _root = false;
    int _order = 0;
    DESCRIBE(CanvasSortOrderController, Component, _root, _order);

    Handle<Canvas> _canvas;
    Handle<CanvasSortOrderController> _parent;
};

} // namespace ember::ui
