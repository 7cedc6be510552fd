#pragma once

namespace ember::session {

void RegisterRequirementTypes();

} // namespace ember::session
