#pragma once

namespace ember::globalmap {

void RegisterGlobalMapTypes();

} // namespace ember::globalmap
