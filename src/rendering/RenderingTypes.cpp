#include "rendering/RenderingTypes.h"

#include "base/TypeOf.h"
#include "rendering/SceneLightSettings.h"

namespace ember::rendering {

void RegisterRenderingTypes() {
    RegisterTypes<SceneLightSettings>();
}

} // namespace ember::rendering
