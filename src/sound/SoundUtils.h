#pragma once

#include "base/Handle.h"
#include "engine/Math.h"
#include "sound/SoundSettings.h"

namespace ember::inline engine {
class AudioSource;
}

namespace ember::sound {

namespace SoundUtils {

// Plays an effect through the sound manager after `delay` seconds. With a position, it is skipped when the main
// camera sees nothing within `radius` of it.
Task<> PlaySound(EffectSoundSettings effect, CancellationToken token, float delay = 0,
                 std::optional<Vec3> position = std::nullopt, float radius = 0);

} // namespace SoundUtils

namespace SoundHelper {

// Plays any source, past the sound manager, and ends when it has.
Task<> PlayAsync(Handle<AudioSource> source);

} // namespace SoundHelper
} // namespace ember::sound
