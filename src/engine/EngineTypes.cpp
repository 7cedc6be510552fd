#include "engine/EngineTypes.h"

#include "base/TypeOf.h"
#include "engine/scene/Template.h"

namespace ember::inline engine {

void RegisterEngineTypes() {
    RegisterTypes<Template>();
}

} // namespace ember::inline engine
