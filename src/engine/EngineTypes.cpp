#include "engine/EngineTypes.h"

#include "base/TypeOf.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Template.h"

namespace ember::inline engine {

void RegisterEngineTypes() {
    RegisterTypes<Template>();
    RegisterRenderTypes();
    RegisterCanvasTypes();
    RegisterTypes<AudioClip, AudioListener, AudioSource>();
}

} // namespace ember::inline engine
