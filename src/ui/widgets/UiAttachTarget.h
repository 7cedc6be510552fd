#pragma once

#include "engine/scene/Component.h"

namespace ember::ui {

// Keeps its object at a target's world position, after everything has moved. It stays where it is once the target is
// destroyed.
class UiAttachTarget : public Component {
public:
    void Initialize(SceneObject& target);
    void Dispose() { _target = nullptr; }

private:
    void OnLateUpdate() override;
    ExecutionOrder Order() const override { return ExecutionOrder::Widgets; }

    DESCRIBE(UiAttachTarget, Component);

    Handle<SceneObject> _target;
};

} // namespace ember::ui
