#pragma once

namespace ember::inline engine {

void RegisterCanvasTypes();

} // namespace ember::inline engine
