#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/SoundRecipe.h"

namespace ember::inline engine {

// A sound, kept as its recipe. The audio device synthesises it when it is first played, so loading costs nothing.
class AudioClip : public Asset {
public:
    // In seconds.
    float Length() const { return _recipe.length; }
    const SoundRecipe& Recipe() const { return _recipe; }

private:
    SoundRecipe _recipe;
    DESCRIBE(AudioClip, Asset, _recipe);
};

} // namespace ember::inline engine
