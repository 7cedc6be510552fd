#include "sound/SoundTypes.h"

#include "base/TypeOf.h"
#include "sound/SoundConfig.h"

namespace ember::sound {

void RegisterSoundTypes() {
    RegisterTypes<SoundConfig>();
}

} // namespace ember::sound
