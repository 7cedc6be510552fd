#pragma once

namespace ember::session {

void RegisterSessionTypes();

} // namespace ember::session
