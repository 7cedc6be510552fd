#pragma once

#include "engine/render/GraphicsDevice.h"

namespace ember::inline engine {

// A device on the current GL ES 3 context, which must outlive it.
std::unique_ptr<GraphicsDevice> CreateGlDevice();

} // namespace ember::inline engine
