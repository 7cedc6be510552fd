#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace ember::inline engine {

// The system's default output. Null when it has none.
std::unique_ptr<AudioDevice> CreateOpenAlDevice();

} // namespace ember::inline engine
