#pragma once

#include "engine/scene/SceneObject.h"

namespace ember::ui {

// One entry in an effect's pool of objects.
struct PooledObject {
    Handle<SceneObject> Instance;
    bool IsFree = false;

    bool IsBusy() const { return !IsFree; }
};

} // namespace ember::ui
