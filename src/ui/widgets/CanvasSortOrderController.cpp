/*
 * Finds the controller above and writes the summed order to the canvas.
 */
#include "ui/widgets/CanvasSortOrderController.h"

#include "engine/canvas/Canvas.h"

namespace ember::ui {

Canvas& CanvasSortOrderController::GetCanvas() {
    if (!_canvas)
        _canvas = GetComponent<Canvas>();
    return *_canvas;
}

void CanvasSortOrderController::ResetParent() {
    if (_root)
        return;
    // The search starts one level up, so that it cannot find this controller itself.
    const SceneObject* parent = Owner().Parent().Get();
    _parent = parent ? parent->GetComponentInParent<CanvasSortOrderController>(Inactive::Include) : nullptr;
}

void CanvasSortOrderController::UpdateOrder() {
    GetCanvas().SetOverrideSorting(true);
    // Below a parent at 100, an own order of 5 gives 105.
    GetCanvas().SetSortingOrder(GetOrder());
}

} // namespace ember::ui
