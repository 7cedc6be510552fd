#pragma once

namespace ember::rendering {

void RegisterRenderingTypes();

} // namespace ember::rendering
