/*
 * Registers the sound module's configurations and scene components with RegisterTypes in one call.
 */
#include "sound/SoundTypes.h"

#include "base/TypeOf.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "sound/GameAudio.h"
#include "sound/SoundConfig.h"

namespace ember::sound {

void RegisterSoundTypes() {
    RegisterTypes<SoundConfig, GameAudioListener, GameAudioSource, GameAudioSourceSettings>();
}

} // namespace ember::sound
