#pragma once

namespace ember::inline engine {

// The components and assets of render/ and model/, with the extensions of their files.
void RegisterRenderTypes();

} // namespace ember::inline engine
