#include "engine/EngineTypes.h"

#include "base/TypeOf.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Template.h"

namespace ember::inline engine {

void RegisterEngineTypes() {
    RegisterTypes<Template>();
    RegisterRenderTypes();
    RegisterCanvasTypes();
}

} // namespace ember::inline engine
