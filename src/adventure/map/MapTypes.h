#pragma once

namespace ember::adventure {

// The adventure map's types that content names, and its text maps' extension.
void RegisterMapTypes();

} // namespace ember::adventure
