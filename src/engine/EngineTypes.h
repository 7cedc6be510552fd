#pragma once

namespace ember::inline engine {

// Registers the engine's components and kinds of asset.
void RegisterEngineTypes();

} // namespace ember::inline engine
