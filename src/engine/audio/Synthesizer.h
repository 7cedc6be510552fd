#pragma once

#include "engine/audio/SoundRecipe.h"

#include <vector>

namespace ember::inline engine {

constexpr int SampleRate = 24000;

// Mono samples, the same for the same recipe. Touches no engine state, so any thread may call it.
// Throws for a recipe that fails its Validate.
std::vector<float> Synthesize(const SoundRecipe& recipe);

} // namespace ember::inline engine
