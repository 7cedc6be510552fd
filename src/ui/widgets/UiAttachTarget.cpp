/*
 * Holds its target by handle and copies the position in each late update.
 */
#include "ui/widgets/UiAttachTarget.h"

namespace ember::ui {

void UiAttachTarget::Initialize(SceneObject& target) {
    _target = &target;
}

void UiAttachTarget::OnLateUpdate() {
    if (_target)
        Owner().SetPosition(_target->Position());
}

} // namespace ember::ui
