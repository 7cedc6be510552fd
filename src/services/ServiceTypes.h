#pragma once

namespace ember::services {

void RegisterServiceTypes();

} // namespace ember::services
